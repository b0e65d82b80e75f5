#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "foundation/game/PlayTimeManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace morvane::test {
namespace {

using platform::Runtime;

class PlayTimeManagerTest : public GameStateTest {
protected:
    void StepFrames(int n, double dt = kStep) { stepFrames(n, dt); }
};

TEST_F(PlayTimeManagerTest, NothingIsCountedUntilStarted) {
    DungeonInfo& run = StartRun();
    PlayTimeManager& tracker = PlayTimeManager::GetOrCreate();
    StepFrames(64);
    EXPECT_EQ(tracker.GetPlayTime(), 0.0f);
    EXPECT_EQ(run.playTime, 0);
}

TEST_F(PlayTimeManagerTest, CountsUnscaledTimeIntoTheRunWithoutLosingFractions) {
    DungeonInfo& run = StartRun();
    PlayTimeManager& tracker = PlayTimeManager::GetOrCreate();
    tracker.StartTracking();
    tracker.StartTracking(); // a second start does not count twice
    // 15.625 ms per frame: truncating each frame would lose 40 ms a second.
    StepFrames(64);
    EXPECT_EQ(run.playTime, 1000);
    EXPECT_EQ(tracker.GetPlayTime(), 1.0f);

    // A paused game (popups set the scale to 0) still counts as play.
    platform::Time::setTimeScale(0.0f);
    StepFrames(128);
    EXPECT_EQ(run.playTime, 3000);

    // Uneven frames keep their fractions too: 3 x 1/3 s is one second.
    StepFrames(3, 1.0 / 3.0);
    EXPECT_EQ(run.playTime, 4000);

    tracker.StopTracking();
    EXPECT_TRUE(Logged(platform::LogLevel::Debug, "Total Play Time: 4 seconds"));
    StepFrames(64);
    EXPECT_EQ(run.playTime, 4000);

    // Resuming goes on from the saved total.
    tracker.StartTracking();
    StepFrames(32);
    EXPECT_EQ(run.playTime, 4500);
}

TEST_F(PlayTimeManagerTest, WithoutARunOnlyTheTrackerCounts) {
    PlayTimeManager& tracker = PlayTimeManager::GetOrCreate();
    tracker.StartTracking();
    StepFrames(128);
    EXPECT_EQ(tracker.GetPlayTime(), 2.0f);
    DungeonInfo& run = StartRun();
    StepFrames(64);
    EXPECT_EQ(run.playTime, 1000);
}

TEST_F(PlayTimeManagerTest, QuitStopsAndTheFirstTrackerWins) {
    DungeonInfo& run = StartRun();
    PlayTimeManager& tracker = PlayTimeManager::GetOrCreate();
    EXPECT_TRUE(tracker.object().persistent());
    platform::Object::CreateWith<PlayTimeManager>("Second");
    Runtime::Instance().step();
    EXPECT_EQ(PlayTimeManager::Instance(), &tracker);
    EXPECT_EQ(Runtime::Instance().countObjectsOfType<PlayTimeManager>(), 1u);

    tracker.StartTracking();
    StepFrames(64);
    Runtime::Instance().notifyApplicationQuit();
    EXPECT_FALSE(tracker.IsTracking());
    StepFrames(64);
    EXPECT_EQ(run.playTime, 1000);
}

} // namespace
} // namespace morvane::test
