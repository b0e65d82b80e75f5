/*
 * Adds up play time frame by frame in a coroutine and credits it to the current run's record.
 * Awake registers a single persistent instance, StartTracking and StopTracking switch the
 * coroutine, and AddFrame splits each frame between the tracker's own total in seconds and the
 * run's whole milliseconds.
 */
#include "foundation/game/PlayTimeManager.h"

#include <cmath>

#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Text.h"

namespace morvane {
namespace {
platform::Handle<PlayTimeManager>& instanceHandle() {
    static platform::Handle<PlayTimeManager> handle;
    return handle;
}
} // namespace

PlayTimeManager* PlayTimeManager::Instance() {
    return instanceHandle().get();
}

PlayTimeManager& PlayTimeManager::GetOrCreate() {
    if (PlayTimeManager* live = Instance())
        return *live;
    PlayTimeManager& made = platform::Object::CreateWith<PlayTimeManager>("PlayTimeManager");
    return made;
}

void PlayTimeManager::Awake() {
    // The first one wins; later copies remove themselves.
    if (PlayTimeManager* live = Instance(); live && live != this) {
        object().destroy();
        return;
    }
    instanceHandle() = handle<PlayTimeManager>();
    object().dontDestroyOnLoad();
}

void PlayTimeManager::OnDestroy() {
    // A duplicate that removed itself in Awake also ends up here and must not clear the handle of
    // the live one.
    if (Instance() == this)
        instanceHandle().reset();
}

void PlayTimeManager::OnApplicationQuit() {
    StopTracking();
}

void PlayTimeManager::StartTracking() {
    _isPlaying = true;
    if (!tracking.running())
        tracking = StartRoutine(TrackPlayTime());
}

void PlayTimeManager::StopTracking() {
    _isPlaying = false;
    tracking.stop();
    Debug::Log(platform::format("Total Play Time: {0} seconds", GetPlayTime()));
}

float PlayTimeManager::GetPlayTime() const {
    return static_cast<float>(std::floor(_playTime));
}

platform::Co PlayTimeManager::TrackPlayTime() {
    while (_isPlaying) {
        // Waiting comes before counting, so the frame in which tracking starts is not added. The
        // flag is checked again because it may have changed during the wait.
        co_await platform::nextFrame();
        if (!_isPlaying)
            break;
        AddFrame(platform::Time::unscaledDeltaTime());
    }
}

void PlayTimeManager::AddFrame(double unscaledSeconds) {
    _playTime += unscaledSeconds;
    GameInfo* game = GameManager::Instance().GetGameInfo().get();
    const std::shared_ptr<DungeonInfo> run = game ? game->dungeonInfo : nullptr;
    if (!run)
        return; // between runs only this tracker's own total moves
    // A new run must not inherit the fraction left by the previous one. The weak pointer notices
    // the change without keeping a finished run alive.
    if (trackedRun.lock() != run) {
        trackedRun = run;
        pendingMilliseconds = 0.0;
    }
    pendingMilliseconds += unscaledSeconds * 1000.0;
    // With frames of 16.7 ms, the first adds 16 and leaves 0.7; the second makes 17.4, adds 17 and
    // leaves 0.4.
    const double whole = std::floor(pendingMilliseconds);
    run->playTime += static_cast<int64_t>(whole);
    pendingMilliseconds -= whole;
}

} // namespace morvane
