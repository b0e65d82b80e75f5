#include <gtest/gtest.h>

#include "World.h"
#include "boot/AutoRun.h"
#include "boot/GameBoot.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/data/ResourceText.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/GameInfo.h"
#include "platform/Scenes.h"

using namespace morvane;

namespace {

// A full-auto run watched in the game's own world: the frames are stepped, the clock is the
// test's.
class AutoRunWatch : public test::World {
protected:
    void SetUp() override {
        World::SetUp();
        ResourceText::SetSource(ResourceText::FolderSource(MORVANE_SOURCE_RESOURCES));
        allowErrors(); // the test world has no sound, no rank server and the like
        InstallGameBoot();
        bootGame();
        GameManager::Instance().isAuto = true;
        StartAutoRunAtTitle(AutoRunChoice{}, 10.0);
    }
    void TearDown() override {
        ResourceText::SetSource({});
        World::TearDown();
    }
    static bool loadingTheGameScreen() {
        return SceneTransitionManager::Instance().IsBusy() &&
               SceneTransitionManager::Instance().sceneName == "GameScene";
    }
};

// A run in which nothing moves on (here a game held still with input shut) ends as stalled once
// the limit has passed, with the state it stalled in; it never hangs.
TEST_F(AutoRunWatch, ARunThatShowsNoProgressEndsAsStalledWithItsState) {
    GameManager& game = GameManager::Instance();
    ASSERT_TRUE(stepUntil([&] { return game.isGameStart; }, 3000));
    game.Pause();
    stepSeconds(9.0);
    EXPECT_EQ(AutoRunState().ended, eAutoRunEnd::None) << "not before the limit";
    ASSERT_TRUE(stepUntil([] { return AutoRunState().ended != eAutoRunEnd::None; }, 200));
    EXPECT_EQ(AutoRunState().ended, eAutoRunEnd::Stall);
    EXPECT_NE(AutoRunState().stallState.find("scene=GameScene"), std::string::npos)
        << AutoRunState().stallState;
    EXPECT_NE(AutoRunState().stallState.find("input=closed"), std::string::npos) << AutoRunState().stallState;
    EXPECT_NE(AutoRunSummary(7, AutoRunState()).find(" ended=stall"), std::string::npos);
}

// When the game screen refuses the run it was opened for, nothing would ever move on: the run
// ends at once with the screen's reason, long before the stall limit.
TEST_F(AutoRunWatch, ARunTheGameScreenRefusesEndsAtOnceWithItsReason) {
    ASSERT_TRUE(stepUntil(loadingTheGameScreen, 3000));
    // The hero is damaged between its set-up and the screen's: the screen meets a difficulty
    // the tables do not know.
    GameManager::Instance().GetGameInfo()->characterInfo->difficulty = eDifficulty(99);
    const double from = runtime().unscaledTime();
    ASSERT_TRUE(stepUntil([] { return AutoRunState().ended != eAutoRunEnd::None; }, 600));
    EXPECT_LT(runtime().unscaledTime() - from, 5.0);
    EXPECT_EQ(AutoRunState().ended, eAutoRunEnd::Unplayable);
    EXPECT_NE(AutoRunState().refusal.find("the saved hero's difficulty 99 is not one of the four"),
              std::string::npos)
        << AutoRunState().refusal;
    EXPECT_NE(AutoRunSummary(7, AutoRunState()).find(" ended=unplayable"), std::string::npos);
}

} // namespace
