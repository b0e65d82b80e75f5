/*
 * Checks that a second press of the back key quits the app, by queueing Escape in a simulated
 * world and reading the recorded toasts and the quit flag. The tests share one helper that
 * presses, waits and presses again, so they differ just in time scale and gap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ToastRecorder.h"
#include "foundation/device/AndroidBackButtonHandler.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "support/World.h"

using namespace morvane;

namespace {

class BackButtonTest : public test::World {
protected:
    void SetUp() override {
        World::SetUp();
        platform::Object::Create("Back").addComponent<AndroidBackButtonHandler>();
        step();
    }
    void press() {
        platform::Input::QueueKeyDown(platform::KeyCode::Escape);
        step();
    }
    bool quit() { return platform::Application::quitRequested(); }
    test::ToastRecorder toast;
    size_t toasts() const { return toast.posted.size(); }

    // Two presses `apart` seconds apart at a time scale: answers whether the app quit.
    bool pressTwice(float timeScale, double apart) {
        // Set before the first press, so the whole wait runs at this speed; at 0 scaled time
        // stands still.
        runtime().setTimeScale(timeScale);
        press();
        EXPECT_EQ(toasts(), 1u);
        EXPECT_FALSE(quit());
        stepSeconds(apart);
        press();
        return quit();
    }
};

TEST_F(BackButtonTest, TwoPressesWithinTwoSecondsQuitAtNormalSpeed) {
    EXPECT_TRUE(pressTwice(1.0f, 1.9));
    // Still one toast: the press that quits posts none of its own.
    ASSERT_EQ(toasts(), 1u);
    EXPECT_EQ(toast.posted[0], std::make_pair(std::string("한 번 더 누르면 앱이 종료됩니다."), 1.5f));
}

TEST_F(BackButtonTest, TwoPressesWithinTwoSecondsQuitAtSpeedZero) {
    EXPECT_TRUE(pressTwice(0.0f, 1.9));
}

TEST_F(BackButtonTest, PressesTwoSecondsApartOnlyToastAtNormalSpeed) {
    // The edge is outside the window: 1.9 seconds quits, 2.0 toasts again.
    EXPECT_FALSE(pressTwice(1.0f, 2.0));
    EXPECT_EQ(toasts(), 2u);
}

// The window runs on unscaled time: a popup at speed 0 must not leave the first press pending.
TEST_F(BackButtonTest, PressesTwoSecondsApartOnlyToastAtSpeedZero) {
    EXPECT_FALSE(pressTwice(0.0f, 2.0));
    EXPECT_EQ(toasts(), 2u);
}

} // namespace
