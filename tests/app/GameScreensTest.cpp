#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "World.h"
#include "boot/GameScreens.h"
#include "foundation/ToastRecorder.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Scenes.h"

using namespace morvane;

namespace {

struct BackKeyCase {
    const char* screen;
    bool leavesTheGame;
    const char* backTo = nullptr; // the screen the first press leads to, if any
};

class BackKeyOnScreens : public test::World, public ::testing::WithParamInterface<BackKeyCase> {
protected:
    void SetUp() override {
        World::SetUp();
        RegisterGameScreens();
        platform::SceneManager::Instance().LoadScene(GetParam().screen);
        step();
        step();
    }
    void press() {
        platform::Input::QueueKeyDown(platform::KeyCode::Escape);
        step();
    }
    test::ToastRecorder toast;
};

// Escape twice leaves the game on the screens outside the run that mean it; the game screen's
// back key belongs to the game (back to the menu), and the other screens have their own: the
// home screen's leads to the menu, where the second press is the menu's first.
TEST_P(BackKeyOnScreens, TwoPressesOfEscapeLeaveTheGameWhereTheScreenCarriesTheHandler) {
    const BackKeyCase& c = GetParam();
    ASSERT_EQ(platform::SceneManager::Instance().activeSceneName(), c.screen);
    press();
    EXPECT_FALSE(platform::Application::quitRequested());
    stepSeconds(1.0);
    if (c.backTo) {
        EXPECT_EQ(platform::SceneManager::Instance().activeSceneName(), c.backTo);
    }
    press();
    EXPECT_EQ(platform::Application::quitRequested(), c.leavesTheGame);
    EXPECT_EQ(toast.posted.size(), c.leavesTheGame || c.backTo ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyOnScreens,
                         ::testing::Values(BackKeyCase{"LogoScene", true}, BackKeyCase{"TitleScene", true},
                                           BackKeyCase{"MenuScene", true}, BackKeyCase{"GameScene", false},
                                           BackKeyCase{"HomeScene", false, "MenuScene"}),
                         [](const auto& info) { return std::string(info.param.screen); });

} // namespace
