/*
 * Drives the value bar's long-press widget and the speech bubble it opens in a running game,
 * checking timing, placement, sizing and what the bubble does to the pause and the input lock. The
 * tests work on the one bubble that the display owns: they show it through a held pointer or a
 * direct call to Show, then compare its rectangles, its text, the global time scale and the
 * player's lock with worked-out values. Time scale and lock are shared state, so tests that change
 * them depend on the order of Show, Hide and the checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "UiDriver.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/screen/PositionUtility.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIBottomContainer.h"
#include "ui/UIBubblePicker.h"
#include "ui/UILongPressButton.h"

namespace morvane::test {
namespace {

// SetUp returns only once the game takes input, so a lock seen later in a test was set by that
// test. If the wait fails, gtest skips the test body.
class Bubbles : public DisplayWorld {
protected:
    void SetUp() override {
        DisplayWorld::SetUp();
        StartNew();
        ASSERT_TRUE(UntilInputOpen());
    }
    UIBubblePicker& Tooltip() { return *Display().uiBubblePicker.get(); }
    static platform::RectTransform& Rect(const platform::Component* c) {
        return *c->object().getComponent<platform::RectTransform>();
    }
    // Holds the pointer on a widget for `frames` frames, then lets go.
    void Hold(const platform::Object& widget, int frames) {
        // The spot is read once, before the press, so the release lands where the press did even
        // if the widget has moved. The release is queued and needs the extra step to be handled.
        const platform::Vector2 at = UiDriver::screenPoint(widget);
        platform::Input::QueuePointerDown(at);
        stepFrames(frames);
        platform::Input::QueuePointerUp(at);
        step();
    }
    static std::string Localized(const char* key) {
        return LocalizationManager::Instance().GetLocalizedText(key);
    }
};

TEST_F(Bubbles, ALongPressOnAValueExplainsItUntilTheRelease_EvenWhilePaused) {
    UIBottomContainer& bar = *Display().uiBottomContainer.get();
    UILongPressButtonValue& weapon = *bar.longPressButtonWeaponDamage.get();
    std::vector<std::string> heard;
    // Both listeners write to one list, which lets the checks below cover the order of the calls
    // as well as their number.
    weapon.onLongPressCustom.add([&] { heard.push_back("long"); });
    weapon.onReleaseCustom.add([&](bool wasLong) { heard.push_back(wasLong ? "release long" : "release"); });
    // With scaled time stopped, a hold can reach its limit only if it is counted in unscaled time.
    platform::Time::setTimeScale(0.0f);

    Hold(weapon.object(), 26); // the last frame before the release sees 25 frames: 0.39 s
    EXPECT_EQ(heard, (std::vector<std::string>{"release"}));
    EXPECT_FALSE(Tooltip().IsShown()) << "a tap shows nothing";

    heard.clear();
    const platform::Vector2 at = UiDriver::screenPoint(weapon.object());
    // Hold would also release, and the bubble has to be examined while the pointer is still down.
    platform::Input::QueuePointerDown(at);
    stepFrames(27); // 26 frames after the press: 0.406 s
    EXPECT_EQ(heard, (std::vector<std::string>{"long"}));
    ASSERT_TRUE(Tooltip().IsShown());
    EXPECT_EQ(Tooltip().text.get()->text(), Localized("tutorial_first_desc_weapon_damage"));
    EXPECT_EQ(Tooltip().moveType, UIBubblePicker::eMoveType::Up);
    // The pointer stands on the value's anchor.
    const platform::Vector2 anchor = UiDriver::screenPoint(*bar.weaponDamagePoint.get());
    const platform::Vector2 pointer = UiDriver::screenPoint(Tooltip().picker.get()->object());
    EXPECT_NEAR(pointer.x, anchor.x, 1.0f);
    // Up puts the pointer at or over the anchor; the one unit taken off only absorbs rounding.
    EXPECT_GT(pointer.y, anchor.y - 1.0f) << "above the value";
    stepFrames(300);
    EXPECT_EQ(heard.size(), 1u) << "one long press a hold";
    platform::Input::QueuePointerUp(at);
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"long", "release long"}));
    EXPECT_FALSE(Tooltip().IsShown());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "the tooltip leaves a pause it did not make";
}

// Pivot y 0 fixes the box's bottom edge, so taller text grows upward; pivot y 1 fixes the top
// edge, so it grows downward. In both cases the offset pulls the box back towards the spot: with
// p.y 100, a pointer 40 high and an offset of 5, Up puts the box at 135 and Down at 65.
TEST_F(Bubbles, UpStandsAboveTheSpotAndDownHangsBelowIt) {
    UIBubblePicker& b = Tooltip();
    const platform::Vector3 spot{2.0f, 1.0f, 0.0f};
    const platform::Vector2 p = PositionUtility::WorldToCanvasLocalPosition(*b.canvas.get(), nullptr, spot);
    // Read once and used for both directions, so Show must turn the pointer without changing its
    // height.
    const float pointerHeight = Rect(b.picker.get()).height();
    struct Case {
        UIBubblePicker::eMoveType move;
        float rotation;
        float bgPivotY;
        float bgY;
    };
    const Case kCases[] = {
        {UIBubblePicker::eMoveType::Down, 180.0f, 1.0f, p.y - pointerHeight + b.pickerOffsetY},
        {UIBubblePicker::eMoveType::Up, 0.0f, 0.0f, p.y + pointerHeight - b.pickerOffsetY},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.move));
        b.Show(spot, c.move, UIBubblePicker::eTextSort::Center, "hello", nullptr);
        EXPECT_EQ(b.picker.get()->object().transform().localEulerAngles().z, c.rotation);
        EXPECT_EQ(Rect(b.picker.get()).anchoredPosition(), p);
        EXPECT_EQ(Rect(b.bg.get()).pivot().y, c.bgPivotY);
        EXPECT_FLOAT_EQ(Rect(b.bg.get()).anchoredPosition().y, c.bgY);
        EXPECT_EQ(Rect(b.text.get()).pivot().x, 0.5f) << "centred text";
    }
}

// Show sizes the box from the text it held before; Fit from the one it shows. The headless
// measurer: 15 units a character at size 30, lines of 36, 740 units inside the margins.
TEST_F(Bubbles, ShowMeasuresTheOldTextAndFitTheNewOne) {
    UIBubblePicker& b = Tooltip();
    // Thirty words of four letters with single spaces. Ten words take 49 characters, 735 of the
    // 740 units, so an eleventh wraps and the text fills exactly three lines.
    std::string threeLines;
    for (int i = 0; i < 30; ++i)
        threeLines += i ? " abcd" : "abcd";
    b.Show({2.0f, 1.0f, 0.0f}, UIBubblePicker::eMoveType::Up, UIBubblePicker::eTextSort::Left, "one",
           nullptr);
    // Show sized the box from whatever text came earlier; this makes the size belong to "one"
    // before it is checked.
    b.Fit();
    const float padding = 2 * b.verticalPadding; // inside the label and around it
    // The label is its lines plus one padding and the box adds a second. With verticalPadding 10,
    // padding is 20: one line gives a box of 76, three lines a label of 128 and a box of 148.
    EXPECT_FLOAT_EQ(Rect(b.bg.get()).sizeDelta().y, 36.0f + 2 * padding);
    b.Show({2.0f, 1.0f, 0.0f}, UIBubblePicker::eMoveType::Up, UIBubblePicker::eTextSort::Left, threeLines,
           nullptr);
    EXPECT_FLOAT_EQ(Rect(b.bg.get()).sizeDelta().y, 36.0f + 2 * padding) << "still the old text's";
    b.Fit();
    EXPECT_FLOAT_EQ(Rect(b.bg.get()).sizeDelta().y, 3 * 36.0f + 2 * padding);
    EXPECT_FLOAT_EQ(Rect(b.text.get()).sizeDelta().y, 3 * 36.0f + padding);
}

TEST_F(Bubbles, ChainedStepsKeepThePauseUntilTheLastIsClosed) {
    UIBubblePicker& b = Tooltip();
    b.useTimeScale = true;
    // The callback runs inside OnClickClose and calls Show on the same bubble, so closing must not
    // hide the bubble or restore time after the callback has reopened it. The second step has no
    // callback, and its close ends the chain.
    b.Show({2.0f, 1.0f, 0.0f}, UIBubblePicker::eMoveType::Up, UIBubblePicker::eTextSort::Left, "first", [&] {
        b.Show({2.0f, 2.0f, 0.0f}, UIBubblePicker::eMoveType::Down, UIBubblePicker::eTextSort::Left, "second",
               nullptr);
    });
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_FALSE(player->IsInputOpen());
    b.OnClickClose();
    EXPECT_TRUE(b.IsShown());
    EXPECT_EQ(b.text.get()->text(), "second");
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "the next step keeps the pause";
    b.OnClickClose();
    EXPECT_FALSE(b.IsShown());
    EXPECT_EQ(platform::Time::timeScale(), GameManager::timeScale);
    EXPECT_TRUE(player->IsInputOpen());
}

// A bubble gives back only what its own Show took, and nothing under a pausing popup or while
// a move is under way.
TEST_F(Bubbles, HidingGivesBackOnlyThePauseAndLockItsShowTook) {
    struct Case {
        const char* name;
        bool pausing;
        std::function<void()> arrange, undo;
        // Pause and lock are judged separately: in the mid-move case time runs again while the
        // lock stays.
        float scaleAfter;
        bool lockAfter;
    };
    const float speed = GameManager::timeScale;
    const Case kCases[] = {
        {"its own pause and lock", true, [] {}, [] {}, speed, false},
        {"under a choice popup", true, [this] { popups.open.insert(ePopupType::ITEM_SHOP); },
         [this] { popups.open.clear(); }, 0.0f, true},
        {"a tooltip over a popup's pause", false,
         [this] {
             // With pausing false, Show takes neither the pause nor the lock, so both are set by
             // hand here as the popup's own, and Hide must leave them.
             popups.open.insert(ePopupType::UPGRADE);
             platform::Time::setTimeScale(0.0f);
             player->ignoreInput = true;
         },
         [this] { popups.open.clear(); }, 0.0f, true},
        {"mid-move", true, [this] { player->didPlayerAction = true; },
         [this] { player->didPlayerAction = false; }, speed, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UIBubblePicker& b = Tooltip();
        b.useTimeScale = c.pausing;
        b.Show({2.0f, 1.0f, 0.0f}, UIBubblePicker::eMoveType::Up, UIBubblePicker::eTextSort::Left, "tip",
               nullptr);
        // The condition arises after Show and stands for a frame before Hide, so Hide has to judge
        // by the state at closing time, not by the state at opening.
        c.arrange();
        step();
        b.Hide();
        EXPECT_EQ(platform::Time::timeScale(), c.scaleAfter);
        EXPECT_EQ(player->ignoreInput, c.lockAfter);
        c.undo();
        // The cases share one world, and some end with time stopped or input locked; without this
        // reset the next Show would start from their leftovers.
        platform::Time::setTimeScale(speed);
        player->ignoreInput = false;
        step();
    }
}

} // namespace
} // namespace morvane::test
