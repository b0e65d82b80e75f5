#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"

namespace morvane::platform {

enum class LoadSceneMode { Single, Additive };

class SceneManager;
class Component;

// A pending asynchronous screen load. progress reaches 0.9 at the scene step of the request
// frame; with allowActivation set it activates at the scene step of a later frame, where
// progress becomes 1, isDone turns true and `completed` runs (after the new objects woke,
// before they start).
class AsyncLoad {
public:
    const std::string& sceneName() const { return name_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowActivation() const { return allow_; }
    void setAllowActivation(bool allow) { allow_ = allow; }

    std::function<void(AsyncLoad&)> completed;

private:
    friend class SceneManager;
    class Component;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allow_ = true;
    bool sync_ = false;
    long reachedFrame_ = -1;
};

// Screens by name, each built by a registered builder that creates its objects.
//   SceneManager::Instance().RegisterScene("TitleScene", [] { BuildTitle(); });
//   SceneManager::Instance().LoadScene("TitleScene");            // at this frame's scene step
//   auto load = SceneManager::Instance().LoadSceneAsync("GameScene");
//   load->setAllowActivation(false);  // held at 0.9 until allowed
// At activation: the old screen's non-persistent objects die at once (then their disable and
// destroy callbacks), the builder runs and the new objects wake in hierarchy order, the
// scene-loaded subscribers run, then the load's completion callback; the new objects start
// at the next frame. Pending loads are independent and activate in request order; one
// requested during a screen change waits for the next frame.
class SceneManager {
public:
    using Builder = std::function<void()>;
    using LoadedHandler = std::function<void(const std::string& sceneName, LoadSceneMode mode)>;

    static SceneManager& Instance();
    static void ResetForTests();
    static void Reset();

    void RegisterScene(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Unregistered names log an error and change nothing (the async form answers null).
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    // Nothing to release headless: answers a load that is already done.
    std::shared_ptr<AsyncLoad> UnloadUnusedAssets();

    // "" until the first screen activates.
    const std::string& activeSceneName() const { return active_; }
    size_t pendingLoads() const { return pending_.size(); }

    // Keyed by (owner, tag): a second subscription of the same key is ignored.
    void SubscribeSceneLoaded(const void* owner, LoadedHandler handler, int tag = 0);
    // A component owner is also dropped by itself once it is destroyed, so a forgotten
    // unsubscribe never calls into a dead component.
    void SubscribeSceneLoaded(Component& owner, LoadedHandler handler, int tag = 0);
    void UnsubscribeSceneLoaded(const void* owner, int tag = 0);

    // Called by the runtime at the scene step.
    void Step();

private:
    void activate(AsyncLoad& load);
    void dropGoneSubscribers();

    struct Subscriber {
        const void* owner;
        int tag;
        LoadedHandler handler;
        bool guarded = false;
        Handle<Component> guard;
    };
    std::vector<std::pair<std::string, Builder>> builders_;
    std::vector<std::shared_ptr<AsyncLoad>> pending_;
    std::vector<Subscriber> subscribers_;
    std::string active_;
};

} // namespace morvane::platform
