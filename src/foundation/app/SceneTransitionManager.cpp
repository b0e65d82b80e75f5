/*
 * Runs screen changes one at a time and keeps later requests in a queue until the current one
 * ends. LoadScene either queues a request or passes it to begin, which loads synchronously or
 * starts the LoadSceneAsync routine; either way next then takes the oldest waiting request. The
 * busy flag ties them together: it is set before the routine starts and has to be cleared before
 * next is called, or the queue stays shut. Two small diagnostic components at the end subscribe to
 * scene loads and unsubscribe when destroyed.
 */
#include "foundation/app/SceneTransitionManager.h"

#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"

namespace morvane {

using platform::AsyncLoad;
using platform::Co;
using platform::SceneManager;

namespace {
// A handle: it reads as empty once the object is gone, whatever took it down.
platform::Handle<SceneTransitionManager> instance;
} // namespace

SceneTransitionManager& SceneTransitionManager::Instance() {
    // A function-local static, so the reset is registered once, on the first call.
    static const bool registered =
        platform::Singletons::Register("SceneTransitionManager", [] { instance = {}; });
    (void)registered;
    if (SceneTransitionManager* live = instance.get())
        return *live;
    if (auto* found = platform::Runtime::Instance().findObjectOfType<SceneTransitionManager>(true)) {
        instance = found->handle<SceneTransitionManager>();
        return *found;
    }
    auto& made = platform::Object::CreateWith<SceneTransitionManager>("SceneTransitionManager");
    made.object().dontDestroyOnLoad();
    instance = made.handle<SceneTransitionManager>();
    return made;
}

// Claims the handle only while it is empty, so a second manager waking later does not displace the
// live one.
void SceneTransitionManager::Awake() {
    if (!instance.get())
        instance = handle<SceneTransitionManager>();
}

void SceneTransitionManager::OnDestroy() {
    if (instance.get() == this)
        instance = {};
}

void SceneTransitionManager::LoadScene(const std::string& name, bool async, SceneParameters params,
                                       bool showLoadingScene) {
    Request request{name, async, std::move(params), showLoadingScene};
    // With A loading, requests B and C wait here in that order; B begins once A's routine has
    // cleared busy.
    if (busy) {
        queued.push_back(std::move(request));
        return;
    }
    begin(std::move(request));
}

void SceneTransitionManager::begin(Request request) {
    sceneName = request.sceneName;
    parameters = request.parameters;
    if (!request.async) {
        // The synchronous path leaves busy false and sets no completion hook, so onLoadComplete is
        // not called from here.
        SceneManager::Instance().LoadScene(request.sceneName);
        next();
        return;
    }
    busy = true;
    asyncOperationMain = nullptr;
    platform::Routine r =
        StartRoutine(LoadSceneAsync(request.sceneName, request.parameters, request.showLoadingScene));
    // A change that could not start (its routine refused, or an unknown screen) frees the queue.
    if (!r.running()) {
        busy = false;
        asyncOperationMain = nullptr;
        next();
    }
}

void SceneTransitionManager::next() {
    if (busy || queued.empty())
        return;
    // Moved out before the pop, because pop_front destroys the element that front refers to.
    Request request = std::move(queued.front());
    queued.pop_front();
    begin(std::move(request));
}

// Name and record are taken by value because the coroutine outlives the caller's arguments across
// its waits.
Co SceneTransitionManager::LoadSceneAsync(std::string name, SceneParameters params, bool showLoadingScene) {
    SceneManager& scenes = SceneManager::Instance();
    std::shared_ptr<AsyncLoad> loading;
    if (showLoadingScene)
        loading = scenes.LoadSceneAsync(LoadingSceneName);
    std::shared_ptr<AsyncLoad> target = scenes.LoadSceneAsync(name);
    asyncOperationMain = target;
    if (!target) {
        // The runtime reported the unknown name.
        busy = false;
        asyncOperationMain = nullptr;
        co_return;
    }
    // Each request completes with its own name and record.
    target->completed = [this, name, params](AsyncLoad&) { LoadComplete(name, params); };
    if (showLoadingScene) {
        // The target is kept from activating until both loads reach 0.9. A loading screen that
        // could not start counts as finished, so it cannot block the change.
        target->setAllowActivation(false);
        while (!((!loading || loading->isDone()) && target->isDone())) {
            if ((!loading || loading->progress() >= 0.9f) && target->progress() >= 0.9f &&
                !target->allowActivation()) {
                platform::Wait hold = platform::seconds(0.25);
                co_await hold;
                // Lifting the hold also makes the test above false, so the wait, the asset release
                // and the count happen once per target.
                target->setAllowActivation(true);
                scenes.UnloadUnusedAssets();
                ++releasedAssets;
            }
            platform::Wait frame = platform::nextFrame();
            co_await frame;
        }
    } else {
        while (!target->isDone()) {
            platform::Wait frame = platform::nextFrame();
            co_await frame;
        }
    }
    busy = false;
    asyncOperationMain = nullptr;
    next();
}

void SceneTransitionManager::LoadComplete(const std::string& name, const SceneParameters& params) {
    if (onLoadComplete)
        onLoadComplete(name, params);
    else
        Debug::Log("<color=red>onLoadComplete is null.</color>");
}

void SceneLoader::WaitForSceneLoad() {
    sceneLoaded = false;
    // The component is passed as an argument, not captured: the temporary lambda is gone after
    // this statement, while a parameter is kept in the coroutine's frame.
    StartRoutine([](SceneLoader* self) -> Co {
        while (!self->sceneLoaded) {
            platform::Wait frame = platform::nextFrame();
            co_await frame;
        }
        Debug::Log("씬 로드 완료");
    }(this));
}

void SceneLoader::Start() {
    SceneManager::Instance().SubscribeSceneLoaded(
        this, [this](const std::string&, platform::LoadSceneMode) { sceneLoaded = true; });
}

void SceneLoader::OnDestroy() {
    SceneManager::Instance().UnsubscribeSceneLoaded(this);
}

bool SceneElementActivator::allElementsActive() {
    // Depth-first walk that stops at the first inactive descendant; an object without children
    // passes.
    std::function<bool(const platform::Object&)> childrenActive = [&](const platform::Object& o) {
        for (const platform::Object* child : o.children())
            if (!child->activeSelf() || !childrenActive(*child))
                return false;
        return true;
    };
    for (const platform::Object* root : platform::Runtime::Instance().rootObjects())
        if (!childrenActive(*root))
            return false;
    return true;
}

void SceneElementActivator::Start() {
    SceneManager::Instance().SubscribeSceneLoaded(this, [this](const std::string&, platform::LoadSceneMode) {
        StartRoutine([]() -> Co {
            while (!allElementsActive()) {
                platform::Wait frame = platform::nextFrame();
                co_await frame;
            }
            Debug::Log("씬의 모든 요소가 활성화됨");
        }());
    });
}

void SceneElementActivator::OnDestroy() {
    SceneManager::Instance().UnsubscribeSceneLoaded(this);
}

} // namespace morvane
