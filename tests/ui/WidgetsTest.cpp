/*
 * Drives small interface components inside a simulated world and checks what they write to
 * rectangles, alpha, text, the clipboard and toasts. A typical test builds objects, adds
 * components, connects them through handles and then advances time with step or stepSeconds before
 * reading the result. Where a component is driven by calls, as with line drawing, shaking,
 * scrolling and copying, the test calls its methods directly. The time scale is global, so setting
 * it to zero separates what follows game time from what follows real time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "World.h"
#include "foundation/ToastRecorder.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "platform/render/Screen.h"
#include "platform/services/Clipboard.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/widgets/LayoutWidgets.h"
#include "ui/widgets/MotionWidgets.h"
#include "ui/widgets/TextWidgets.h"

namespace morvane::test {
namespace {

using platform::Object;
using platform::RectTransform;
using platform::Vector2;

class WidgetsTest : public World {
protected:
    // Reuses a rectangle the object already has and adds one only when there is none, so tests can
    // size an object without caring how it was made.
    static RectTransform& Rect(Object& o, Vector2 size) {
        RectTransform* r = o.getComponent<RectTransform>();
        if (!r)
            r = &o.addComponent<RectTransform>();
        r->setSizeDelta(size);
        return *r;
    }
};

TEST_F(WidgetsTest, CentredLayoutPadsByTheChildHoldingTheTallestRectangle) {
    struct Case {
        float parent;
        float topPadding;
    };
    // The padding is half of the child's height minus the parent's: (200-301)/2 is -50.5 and
    // becomes -50, (200-303)/2 is -51.5 and becomes -52. The two halves are both needed:
    // truncation would fail the second, rounding away from zero the first.
    const Case kCases[] = {{301, -50}, {303, -52}, {300, -50}}; // halves round to even
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.parent);
        Object& parent = Object::Create("List");
        Rect(parent, {100, c.parent});
        platform::VerticalLayoutGroup& group = parent.addComponent<platform::VerticalLayoutGroup>();
        // The first child is picked for its 250-tall grandchild, but pads by its own 200.
        Object& first = Object::Create("First", &parent);
        Rect(first, {100, 200});
        Rect(Object::Create("Badge", &first), {10, 250});
        // Taller than First's own 200 but shorter than its 250 grandchild, so a search that looked
        // only at direct children would pick this one and fail.
        Rect(Object::Create("Second", &parent), {100, 240});
        UIMakeCenterDependOnChild& centre = parent.addComponent<UIMakeCenterDependOnChild>();
        centre.vertical = group.handle<platform::VerticalLayoutGroup>();
        centre.parentRectTransform = parent.getComponent<RectTransform>()->handle<RectTransform>();
        step();
        EXPECT_EQ(group.padding.top, c.topPadding);
        EXPECT_EQ(centre.tallestChildRectTransform.get(), first.getComponent<RectTransform>());
        parent.destroy();
        step();
    }
}

TEST_F(WidgetsTest, FillMarkerFollowsOnlyAChangedFill) {
    Object& gauge = Object::Create("Gauge");
    // Kept inactive while the parts are connected, so that the component is enabled with both
    // handles and the starting fill already in place.
    gauge.setActive(false);
    Rect(gauge, {40, 200});
    platform::Image& image = gauge.addComponent<platform::Image>();
    image.setFillAmount(0.5f);
    Object& marker = Object::Create("Edge", &gauge);
    RectTransform& point = Rect(marker, {40, 4});
    // A fill of 0.5 would put the marker at y 0, so 33 shows up any move made on enabling. The x
    // of 7 has to survive every later move.
    point.setAnchoredPosition({7, 33});
    UIImageFillPosition& fill = gauge.addComponent<UIImageFillPosition>();
    fill.image = image.handle<platform::Image>();
    fill.point = point.handle<RectTransform>();
    gauge.setActive(true);
    step();
    EXPECT_EQ(point.anchoredPosition(), Vector2(7, 33)) << "enabling moves nothing";
    struct Case {
        float fill;
        float y;
    };
    // The marker's y is (fill - 0.5) times the gauge height of 200, so 0.25 gives -50. Each fill
    // differs from the one before it, because an unchanged fill moves nothing.
    for (const Case& c : {Case{0.0f, -100.0f}, Case{1.0f, 100.0f}, Case{0.25f, -50.0f}}) {
        image.setFillAmount(c.fill);
        step();
        EXPECT_EQ(point.anchoredPosition(), Vector2(7, c.y)) << c.fill;
    }
}

TEST_F(WidgetsTest, FittedImageKeepsTheSpriteAspectInsideItsRectangle) {
    struct Case {
        float spriteW, spriteH;
        Vector2 size;
    };
    // For the first sprite the aspect is 4 against the rectangle's 2, so the width stays 200 and
    // the height becomes 200/4 = 50.
    const Case kCases[] = {
        {400, 100, {200, 50}},  // wider than 200 x 100: full width
        {100, 100, {100, 100}}, // narrower: full height
        {200, 100, {200, 100}}, // the same aspect: full height
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.spriteW);
        Object& o = Object::Create("Picture");
        Rect(o, {200, 100});
        platform::Image& image = o.addComponent<platform::Image>();
        image.setSprite(platform::Sprite{"ui", "picture", {c.spriteW, c.spriteH}});
        o.addComponent<FitImageToSize>();
        step();
        EXPECT_EQ(o.getComponent<RectTransform>()->size(), c.size);
    }
    // Without a sprite there is no aspect to keep, and the rectangle must stay as it was.
    Object& bare = Object::Create("NoSprite");
    Rect(bare, {200, 100});
    bare.addComponent<platform::Image>();
    bare.addComponent<FitImageToSize>();
    step();
    EXPECT_EQ(bare.getComponent<RectTransform>()->size(), Vector2(200, 100));
}

TEST_F(WidgetsTest, SafeAreaAnchorsAreTheSafeRectangleInScreenFractions) {
    platform::Screen::Instance().SetSize(1000, 2000);
    // Position first, then size: the far corner is (100+800, 200+1500) = (900, 1700), which over
    // 1000 x 2000 gives the 0.9 and 0.85 below.
    platform::Screen::Instance().SetSafeArea({100, 200, 800, 1500});
    Object& o = Object::Create("Safe");
    RectTransform& r = Rect(o, {0, 0});
    o.addComponent<SafeAreaUI>();
    step();
    EXPECT_EQ(r.anchorMin(), Vector2(0.1f, 0.1f));
    EXPECT_EQ(r.anchorMax(), Vector2(0.9f, 0.85f));
}

TEST_F(WidgetsTest, LineRunsFromStartTowardsEndThreeThick) {
    struct Case {
        Vector2 from, to;
        float length, degrees;
    };
    // The first row has no direction at all and must still give a zero length and angle. Angles
    // are signed, so straight down is -90 and not 270.
    const Case kCases[] = {
        {{5, 5}, {5, 5}, 0, 0},
        {{0, 0}, {3, 4}, 5, 53.130102f},
        {{10, 0}, {0, 0}, 10, 180},
        {{0, 0}, {0, -2}, 2, -90},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.length);
        Object& o = Object::Create("Line");
        Rect(o, {1, 1});
        DrawLine& line = o.addComponent<DrawLine>();
        line.line = o.addComponent<platform::Image>().handle<platform::Image>();
        line.Draw(c.from, c.to);
        const RectTransform& r = *o.getComponent<RectTransform>();
        EXPECT_FLOAT_EQ(r.sizeDelta().x, c.length);
        EXPECT_EQ(r.sizeDelta().y, 3.0f);
        EXPECT_EQ(r.anchoredPosition(), c.from);
        // With the pivot in the middle of the left edge, the anchored position is the start point
        // and the rotation swings the line around it.
        EXPECT_EQ(r.pivot(), Vector2(0, 0.5f));
        EXPECT_NEAR(o.transform().localEulerAngles().z, c.degrees, 1e-4);
    }
}

TEST_F(WidgetsTest, BlinkFirstFadesInFromFullAlphaSoItStaysVisibleThenStandsStillWhilePaused) {
    Object& o = Object::Create("Blink");
    Rect(o, {100, 30});
    platform::Label& label = o.addComponent<platform::Label>();
    BlinkTextSmooth& blink = o.addComponent<BlinkTextSmooth>();
    blink.textLabel = label.handle<platform::Label>();
    step();
    platform::CanvasGroup* group = o.getComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "a group is added";
    // Starting at full alpha, the fade in changes nothing visible, so 1.9 s covers both it and the
    // hold. The next 0.6 s reaches into the fade out.
    stepSeconds(1.9);
    EXPECT_EQ(group->alpha(), 1.0f) << "fade in and the hold";
    stepSeconds(0.6);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.1f) << "half way out";
    platform::Time::setTimeScale(0.0f);
    const float paused = group->alpha();
    // This second must not count: game time stays near 2.5 s, and the 0.6 s after resuming brings
    // it to about 3.1 s, where the fade out is over.
    stepSeconds(1.0);
    EXPECT_EQ(group->alpha(), paused);
    platform::Time::setTimeScale(1.0f);
    stepSeconds(0.6);
    EXPECT_EQ(group->alpha(), 0.0f) << "out, then held";
}

TEST_F(WidgetsTest, RotationFollowsGameTime) {
    Object& o = Object::Create("Rune");
    o.addComponent<UIRotate>();
    step();
    // Read after a first step, so the checks compare turned angles and do not depend on the
    // starting one. 50 degrees in half a second means 100 degrees per second.
    const float before = o.transform().localEulerAngles().z;
    stepSeconds(0.5);
    EXPECT_NEAR(o.transform().localEulerAngles().z - before, 50.0f, 0.01f);
    platform::Time::setTimeScale(0.0f);
    stepSeconds(0.5);
    EXPECT_NEAR(o.transform().localEulerAngles().z - before, 50.0f, 0.01f);
}

TEST_F(WidgetsTest, ShakeRestartsFromItsFullDurationAndDoesNothingWhenSwitchedOff) {
    Object& o = Object::Create("Panel");
    RectTransform& r = Rect(o, {100, 100});
    // Set before the shaker is added, because this is the resting place it has to return to
    // exactly.
    r.transform().setLocalPosition({20, 30, 0});
    UIShaker& shaker = o.addComponent<UIShaker>();
    shaker.OnEnable();
    shaker.TriggerShake();
    stepSeconds(0.2);
    EXPECT_EQ(r.transform().localPosition(), platform::Vector3(20, 30, 0)) << "useShake off";

    shaker.useShake = true;
    shaker.TriggerShake();
    stepSeconds(0.3);
    // Restarts the shake at 0.3 s. Had this call been ignored, the shake would be over by the
    // check at 0.7 s, since the last check shows that one ends within 0.6 s of its trigger.
    shaker.TriggerShake();
    stepSeconds(0.4); // 0.7 s after the first trigger, 0.4 s after the second
    EXPECT_NE(r.transform().localPosition().x, 20.0f) << "still shaking";
    EXPECT_EQ(r.transform().localPosition().y, 30.0f) << "only sideways";
    stepSeconds(0.2);
    EXPECT_EQ(r.transform().localPosition(), platform::Vector3(20, 30, 0)) << "back where it was";
}

TEST_F(WidgetsTest, LoaderRunsOneLoadAtATimeAndNoneWhileDragging) {
    Object& o = Object::Create("List");
    Object& mark = Object::Create("Loading", &o);
    mark.setActive(false);
    ScrollViewLoader& loader = o.addComponent<ScrollViewLoader>();
    loader.loadingIndicator = mark.handle();
    loader.OnBeginDrag();
    loader.OnScroll({0, 0.05f});
    EXPECT_FALSE(loader.isLoading) << "dragging";
    // Cleared by hand to end the drag, so the following refusal can only come from the scroll
    // position.
    loader.isDragging = false;
    loader.OnScroll({0, 0.5f});
    EXPECT_FALSE(loader.isLoading) << "not at the end";
    loader.OnScroll({0, 0.05f});
    EXPECT_TRUE(loader.isLoading);
    EXPECT_TRUE(mark.activeSelf());
    stepSeconds(0.5);
    loader.OnScroll({0, 0.0f}); // refused: one is running
    // Brings the total to 2.1 s after the load began, just past its end.
    stepSeconds(1.6);
    EXPECT_FALSE(loader.isLoading) << "the first load ended at 2 s";
    EXPECT_FALSE(mark.activeSelf());
    loader.OnScroll({0, 0.0f});
    // Had the scroll at 0.5 s started a load, it would have ended at 2.5 s, inside this wait from
    // 2.1 s to 3.0 s. The load begun at 2.1 s is still running.
    stepSeconds(0.9); // a refused second load would have ended by now and hidden the mark
    EXPECT_TRUE(loader.isLoading);
    EXPECT_TRUE(mark.activeSelf());
}

TEST_F(WidgetsTest, ClockShowsTwoDigitLocalTimeAndTicksWhileAPopupHoldsTheGame) {
    // Half a minute past 09:05, so the waits of 1.1 s and 31 s below add up to just over the next
    // minute.
    clock().set(platform::DateTime(2024, 3, 5, 9, 5, 30, 0, platform::DateTimeKind::Utc));
    Object& o = Object::Create("Clock");
    platform::Label& label = o.addComponent<platform::Label>();
    o.addComponent<UITimeDisplay>().timeText = label.handle<platform::Label>();
    step();
    EXPECT_EQ(label.text(), "09:05");
    clock().setLocalOffset(platform::TimeSpan(12, 0, 0));
    // Long enough for the display to refresh and pick up the new offset, yet too short to change
    // the minute.
    stepSeconds(1.1);
    EXPECT_EQ(label.text(), "21:05");
    platform::Time::setTimeScale(0.0f);
    stepSeconds(31.0);
    EXPECT_EQ(label.text(), "21:06") << "the clock waits in real time";
}

TEST_F(WidgetsTest, CopiedTextShowsVerbatimInTheToast) {
    test::ToastRecorder toast;
    Object& o = Object::Create("Nickname");
    platform::Label& label = o.addComponent<platform::Label>();
    TextClickHandler& handler = o.addComponent<TextClickHandler>();
    handler.Copy();
    EXPECT_TRUE(toast.posted.empty()) << "an empty text does nothing";
    label.setText("<color=red>Kim</color><br>");
    handler.Copy();
    EXPECT_EQ(platform::Clipboard::Instance().Text(), "<color=red>Kim</color><br>");
    ASSERT_EQ(toast.posted.size(), 1u);
    EXPECT_EQ(toast.posted[0].second, 1.5f);
    // The tags must still be there after the toast's text is reduced to plain form, so they have
    // to reach it as characters to show and not as markup.
    EXPECT_EQ(platform::richTextPlain(toast.posted[0].first, true),
              "TextClickHandler clicked and copied to clipboard: <color=red>Kim</color><br>");

    // Declared before the component is added, so the error is already expected when it is
    // reported.
    expectError("no text label");
    Object::Create("Bare").addComponent<TextClickHandler>();
}

} // namespace
} // namespace morvane::test
