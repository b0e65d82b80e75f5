/*
 * Queues screen changes asked for by name and carries them out when Step runs. Both load calls
 * look the name up among the registered builders and put a shared AsyncLoad in pending_; Step
 * moves each one on, and activate tears down the old screen, runs the builder and calls the
 * subscribers. A builder must be registered before its scene is requested, since an unknown name
 * is refused at the request and not at activation.
 */
#include "platform/Scenes.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ProcessInstance.h"
#include "platform/Runtime.h"

namespace morvane::platform {
SceneManager& SceneManager::Instance() {
    return ProcessInstance<SceneManager>::Get("platform.SceneManager");
}

void SceneManager::ResetForTests() {
    Reset();
}

void SceneManager::Reset() {
    Instance();
    ProcessInstance<SceneManager>::Renew();
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Names stay unique: a second registration swaps the builder in place, and a load already
    // queued under that name will use the new one, since builders are looked up at activation.
    for (auto& [n, b] : builders_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](const auto& e) { return e.first == name; });
}

void SceneManager::LoadScene(std::string_view name) {
    // The queue shares this object, so the flag still counts although it is set after queuing. An
    // unknown name gives null here and has been logged.
    if (auto load = LoadSceneAsync(name))
        load->sync_ = true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Write(LogLevel::Error,
                   "Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->name_ = std::string(name);
    pending_.push_back(load);
    return load;
}

std::shared_ptr<AsyncLoad> SceneManager::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncLoad>();
    // This load never enters pending_, so Step does not see it and a completed callback set on it
    // is not run here.
    op->progress_ = 1.0f;
    op->done_ = true;
    return op;
}

void SceneManager::SubscribeSceneLoaded(const void* owner, LoadedHandler handler, int tag) {
    dropGoneSubscribers();
    for (const Subscriber& s : subscribers_)
        if (s.owner == owner && s.tag == tag)
            return;
    // Unguarded: dropGoneSubscribers never removes this entry, so the owner must unsubscribe
    // before it goes away.
    subscribers_.push_back({owner, tag, std::move(handler), false, {}});
}

void SceneManager::SubscribeSceneLoaded(Component& owner, LoadedHandler handler, int tag) {
    // A dead subscriber at the same address is another component: it must not hide this one.
    dropGoneSubscribers();
    for (const Subscriber& s : subscribers_)
        if (s.owner == &owner && s.tag == tag)
            return;
    subscribers_.push_back({&owner, tag, std::move(handler), true, Handle<Component>(&owner)});
}

void SceneManager::dropGoneSubscribers() {
    std::erase_if(subscribers_, [](const Subscriber& s) { return s.guarded && !s.guard.alive(); });
}

void SceneManager::UnsubscribeSceneLoaded(const void* owner, int tag) {
    subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(),
                                      [&](const Subscriber& s) { return s.owner == owner && s.tag == tag; }),
                       subscribers_.end());
}

void SceneManager::Step() {
    const long frame = Runtime::Instance().frameCount();
    // A load requested while a screen changes (by its builder or callbacks) waits for the next
    // frame, so two screens that ask for each other cannot spin inside one step.
    const size_t requestedBefore = pending_.size();
    for (size_t i = 0; i < requestedBefore; ++i) {
        // A counted reference, not an iterator: callbacks run by activate may add to pending_ and
        // move its storage.
        std::shared_ptr<AsyncLoad> load = pending_[i];
        if (load->done_)
            continue;
        if (load->sync_) {
            activate(*load);
            continue;
        }
        // If the first step sees frame 10, reachedFrame_ becomes 10; another step in frame 10
        // fails the test 10 < 10 below, so activation comes at frame 11 at the earliest. While
        // activation is not allowed, the load stays at 0.9.
        if (load->reachedFrame_ < 0) {
            load->progress_ = 0.9f;
            load->reachedFrame_ = frame;
            continue;
        }
        if (load->allow_ && load->reachedFrame_ < frame)
            activate(*load);
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const auto& l) { return l->done_; }),
                   pending_.end());
}

void SceneManager::activate(AsyncLoad& load) {
    // Nothing destroyed during the activation is freed before its callbacks are done.
    Runtime::CallbackScope scope;
    load.done_ = true; // before any callback, so a nested Step never activates it twice
    // Copied, so a builder that registers scenes while it runs cannot replace or move the function
    // being executed.
    Builder builder;
    for (auto& [n, b] : builders_)
        if (n == load.name_)
            builder = b;
    Runtime& rt = Runtime::Instance();
    rt.destroyLoadedScreen();
    // Set after the old screen is torn down and before the builder runs, so the builder already
    // reads the new name.
    active_ = load.name_;
    rt.beginBuild();
    // A std::exception from the builder is logged and goes no further, so endBuild still closes
    // the build and the subscribers still hear of the scene.
    try {
        if (builder)
            builder();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, "Building scene '" + load.name_ + "' failed: " + e.what());
    }
    rt.endBuild();
    dropGoneSubscribers();
    // Walks a copy, because a handler may subscribe or unsubscribe; a handler added now is first
    // called at the next activation.
    for (const Subscriber& s : std::vector<Subscriber>(subscribers_)) {
        // Tested again before each call, since an earlier handler may have destroyed this
        // component.
        if (s.guarded && !s.guard.alive())
            continue;
        try {
            s.handler(load.name_, LoadSceneMode::Single);
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Error, std::string("Exception in a scene-loaded handler: ") + e.what());
        }
    }
    // LoadScene hands out no AsyncLoad, so only the asynchronous form has a progress and a
    // callback to finish.
    if (!load.sync_) {
        load.progress_ = 1.0f;
        if (load.completed) {
            try {
                load.completed(load);
            } catch (const std::exception& e) {
                Log::Write(LogLevel::Error,
                           std::string("Exception in a scene load's completion: ") + e.what());
            }
        }
    }
}

} // namespace morvane::platform
