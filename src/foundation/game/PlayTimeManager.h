#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane {

struct DungeonInfo;

// Counts the play time of the current run into its saved record (milliseconds). The game screen
// starts it when a run starts or resumes and stops it at game over or when the screen closes.
// It counts unscaled time, so paused popups count as play, and keeps the fractions of a
// millisecond that each frame leaves, so no time is lost to truncation.
class PlayTimeManager : public platform::Component {
public:
    // The live instance, or null.
    static PlayTimeManager* Instance();
    // The live instance, made on a persistent object "PlayTimeManager" when there is none.
    static PlayTimeManager& GetOrCreate();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // Starts counting (a second call while counting changes nothing).
    void StartTracking();
    void StopTracking();
    bool IsTracking() const { return _isPlaying; }
    // Whole seconds counted by this tracker.
    float GetPlayTime() const;

private:
    platform::Co TrackPlayTime();
    void AddFrame(double unscaledSeconds);

    double _playTime = 0.0; // seconds
    bool _isPlaying = false;
    platform::Routine tracking;
    std::weak_ptr<DungeonInfo> trackedRun;
    double pendingMilliseconds = 0.0; // below one millisecond, not yet in the record
};

} // namespace morvane
