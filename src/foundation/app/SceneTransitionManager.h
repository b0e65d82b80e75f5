#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "foundation/app/SceneParams.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Scenes.h"

namespace morvane {

// Every screen change goes through here: synchronous (the logo at start-up) or asynchronous,
// optionally through the loading screen, which stays up at least 0.25 s of game time. When an
// asynchronous change completes, onLoadComplete receives the screen name and the parameter
// record of that very request.
//
// A change requested while another is in progress waits and runs after it, keeping its own
// name and record (requests are never merged or overwritten).
class SceneTransitionManager : public platform::Component {
public:
    static constexpr const char* LoadingSceneName = "LoadingScene";

    // The instance; else the one the loaded screens hold; else a new persistent object
    // "SceneTransitionManager".
    static SceneTransitionManager& Instance();

    std::function<void(const std::string& sceneName, SceneParameters parameters)> onLoadComplete;
    // The change in progress (the last one afterwards).
    std::string sceneName;
    SceneParameters parameters;
    std::shared_ptr<platform::AsyncLoad> asyncOperationMain;

    void LoadScene(const std::string& sceneName, bool async, SceneParameters parameters = nullptr,
                   bool showLoadingScene = true);
    // Whether a change is running or waiting.
    bool IsBusy() const { return busy || !queued.empty(); }
    // Times unused assets were released (once per target shown through the loading screen).
    int releasedAssetsCount() const { return releasedAssets; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Request {
        std::string sceneName;
        bool async;
        SceneParameters parameters;
        bool showLoadingScene;
    };
    void begin(Request request);
    void next();
    platform::Co LoadSceneAsync(std::string sceneName, SceneParameters parameters, bool showLoadingScene);
    void LoadComplete(const std::string& sceneName, const SceneParameters& parameters);

    std::deque<Request> queued;
    bool busy = false;
    int releasedAssets = 0;
};

// Diagnostics a screen may carry: each logs when a screen load has happened (SceneLoader) or
// when every element of the active screen is active (SceneElementActivator).
class SceneLoader : public platform::Component {
public:
    bool sceneLoaded = false;
    void WaitForSceneLoad();
    void Start() override;
    void OnDestroy() override;
};

class SceneElementActivator : public platform::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    static bool allElementsActive();
};

} // namespace morvane
