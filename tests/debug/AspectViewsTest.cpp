/*
 * Checks two camera views against screens of different shapes, and a relay that passes on the end
 * of an animation. The views are driven by resizing the screen and running a step, the relay by
 * advancing the animator by hand.
 */
#include <gtest/gtest.h>

#include "World.h"
#include "debug/AspectTestViews.h"
#include "platform/Object.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace morvane;

namespace {

class AspectViewsTest : public test::World {};

void ExpectRect(const platform::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-6);
    EXPECT_NEAR(r.y, y, 1e-6);
    EXPECT_NEAR(r.width, w, 1e-6);
    EXPECT_NEAR(r.height, h, 1e-6);
}

TEST_F(AspectViewsTest, BothViewsFitTheScreenTheyAreOn) {
    struct Case {
        int width, height;
        platform::Rect viewport;
        float halfHeight;
    };
    // The designed shape is 1080 x 1920. At 1080 x 2400 the picture fills 1920 / 2400 = 0.8 of the
    // height, leaving 0.1 above and below, while the expanding view grows to 5 * 2400 / 1920 =
    // 6.25. At 1440 x 1920 it fills 1080 / 1440 = 0.75 of the width, with 0.125 on each side, and
    // the half height stays 5.
    const Case kCases[] = {
        {1080, 1920, {0, 0, 1, 1}, 5.0f},          // the designed aspect
        {1080, 2400, {0, 0.1f, 1, 0.8f}, 6.25f},   // taller: bars above and below, more shown
        {1440, 1920, {0.125f, 0, 0.75f, 1}, 5.0f}, // wider: bars beside
    };
    platform::Object& o = platform::Object::Create("Main Camera");
    auto& camera = o.addComponent<platform::Camera>();
    auto& expand = o.addComponent<TestExpandView>();
    expand.cam = camera.handle<platform::Camera>();
    platform::Object& other = platform::Object::Create("Letterbox Camera");
    auto& boxed = other.addComponent<platform::Camera>();
    auto& box = other.addComponent<TestLetterBox>();
    box.cam = boxed.handle<platform::Camera>();
    // The same cameras serve all cases, so the third also shows the size returning from 6.25 to 5.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.height);
        platform::Screen::Instance().SetSize(c.width, c.height);
        // The views follow the new size during the step, not in SetSize().
        step();
        ExpectRect(camera.rect(), 0, 0, 1, 1);
        EXPECT_NEAR(camera.orthographicSize(), c.halfHeight, 1e-5);
        ExpectRect(boxed.rect(), c.viewport.x, c.viewport.y, c.viewport.width, c.viewport.height);
    }
}

TEST_F(AspectViewsTest, TheRelayRunsItsCallbackWhenTheAnimationEnds) {
    platform::Object& o = platform::Object::Create("Animated");
    auto& animator = o.addComponent<platform::Animator>();
    animator.addState("Show", 0.5f);
    auto& relay = o.addComponent<AnimationEventReciever>();
    relay.OnComplete(); // nothing set: nothing runs
    int completed = 0;
    relay.onComplete = [&] { ++completed; };
    animator.play("Show");
    animator.step(0.25f);
    EXPECT_EQ(completed, 0);
    // 0.25 + 0.3 passes the state's length of 0.5, so the callback runs once.
    animator.step(0.3f);
    EXPECT_EQ(completed, 1);
}

} // namespace
