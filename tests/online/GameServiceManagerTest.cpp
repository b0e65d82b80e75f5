/*
 * Counts the authentication attempts GameServiceManager makes on PlatformGameServices while game
 * time is stepped, and reads the outcome from GameManager's static platform and platformId. The
 * player id must be in the settings file before the manager is created, since the first attempt is
 * made during the step inside start(). The last test leaves the manager out and checks the
 * leaderboards that InstallOnlineServices puts into the GameServices slots.
 */
#include <gtest/gtest.h>

#include "World.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/GameServices.h"
#include "online/GameServiceManager.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/services/PlatformGameServices.h"

using namespace morvane;
using namespace morvane::platform;

namespace {

class GameServiceManagerTest : public morvane::test::World {
protected:
    // Unloading makes the next settings read see the new file instead of values already in memory.
    void withPlayer(const char* id) {
        dataFolder().Place("settings.json", std::string("{\"local_player_id\": \"") + id + "\"}");
        Settings::Instance().Unload();
    }
    GameServiceManager& start() {
        auto& manager = Object::CreateWith<GameServiceManager>("GameServiceManager");
        step(); // its Start
        return manager;
    }
};

} // namespace

TEST_F(GameServiceManagerTest, SigningInRecordsThePlatformAndTheId) {
    withPlayer("desk-player");
    // Starts from a different platform, so that finding PC later proves the sign-in wrote it.
    GameManager::platform = GameEnums::Platform::GPGS;
    start();
    step();
    EXPECT_EQ(GameManager::platformId, "desk-player");
    EXPECT_EQ(GameManager::platform, GameEnums::Platform::PC);
    EXPECT_EQ(PlatformGameServices::Instance().AuthenticateCalls(), 1);
    // Ten seconds span three retry intervals, enough for a loop that was still running to show
    // itself.
    stepSeconds(10);
    EXPECT_EQ(PlatformGameServices::Instance().AuthenticateCalls(), 1) << "no attempt once signed in";
}

TEST_F(GameServiceManagerTest, WithoutTheServicesNoAttemptIsMade) {
    // No player id is configured here, and the preset value shows that the manager leaves the id
    // alone when it makes no attempt.
    GameManager::platformId = "kept";
    start();
    stepSeconds(7);
    EXPECT_EQ(PlatformGameServices::Instance().AuthenticateCalls(), 0);
    EXPECT_EQ(GameManager::platformId, "kept");
}

TEST_F(GameServiceManagerTest, AnUnansweredSignInIsRetriedEveryThreeSecondsOfGameTimeAndARefusalEndsIt) {
    withPlayer("slow-player");
    PlatformGameServices::Instance().ScriptSilentAuth(true);
    GameServiceManager& manager = start();
    EXPECT_EQ(PlatformGameServices::Instance().AuthenticateCalls(), 1);
    runtime().setTimeScale(0); // game time stands still: no retry
    stepSeconds(5);
    EXPECT_EQ(PlatformGameServices::Instance().AuthenticateCalls(), 1);
    runtime().setTimeScale(1);
    // The extra 0.05 carries the clock just past the interval. After the next 3 seconds the total
    // is 6.05, past two intervals, so the third call must have been made.
    stepSeconds(3.05);
    EXPECT_EQ(PlatformGameServices::Instance().AuthenticateCalls(), 2);
    stepSeconds(3);
    EXPECT_EQ(PlatformGameServices::Instance().AuthenticateCalls(), 3)
        << "one time-out and one poll, not two";
    EXPECT_TRUE(manager.IsAuthenticating());

    // The third attempt is still unanswered at this point; the new script is met by the fourth,
    // due at about 9 seconds, and 3.2 more seconds reach 9.25.
    PlatformGameServices::Instance().ScriptSilentAuth(false);
    PlatformGameServices::Instance().ScriptAuthAnswer(AuthStatus::Cancelled);
    stepSeconds(3.2);
    EXPECT_EQ(PlatformGameServices::Instance().AuthenticateCalls(), 4);
    EXPECT_FALSE(manager.IsAuthenticating());
    stepSeconds(12);
    EXPECT_EQ(PlatformGameServices::Instance().AuthenticateCalls(), 4) << "a refusal ends the attempts";
    EXPECT_TRUE(GameManager::platformId.empty());
}

TEST_F(GameServiceManagerTest, TheGameOversLeaderboardsKeepEachBoardsBest) {
    withPlayer("p");
    InstallOnlineServices();
    ILeaderboards* boards = GameServices::Slots().leaderboards.Get();
    ASSERT_NE(boards, nullptr);
    int done = 0;
    // Both reports succeed although 5 does not beat 10: the callbacks add up to 2, while the file
    // keeps 10.
    boards->ReportScore("normal_board", 10, [&](bool ok, const std::string&) { done += ok; });
    boards->ReportScore("normal_board", 5, [&](bool ok, const std::string&) { done += ok; });
    step();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(dataFolder().Read("services/leaderboards.json"), "{\n  \"normal_board\": 10\n}");
}
