/*
 * Follows a skill in the bar from charging to use. OpenRun resumes a run with one charging and one
 * ready skill; the tests then play moves, send events or press a slot, and compare the stored
 * charge with the text, fill and glow the slot shows. Taps go through simulated pointer input, so
 * the slot's own refusal rules are exercised too. InstantSkill::executed tells whether a tap
 * really used the skill.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "DisplayFixture.h"
#include "UiDriver.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "hero/StatOffsets.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Input.h"
#include "ui/UISkillDescription.h"
#include "ui/UISkillSlot.h"
#include "ui/UISkillSlotController.h"

namespace morvane::test {
namespace {

constexpr int kCharging = 2010; // cooldown 10 (its floor 5), charged 2
constexpr int kReady = 2011;    // cooldown 10, fully charged

// A continued run with two skills in the bar: slot 0 charging at 2/10, slot 1 ready.
class SkillBar : public DisplayWorld {
protected:
    void OpenRun(const std::vector<Special>& specials = {}) {
        SaveRunWithBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"}, 3,
                         eEnemyState::stand_by, specials);
        // Slots 2 and 3 keep null pointers, which is how an empty slot is recorded; the tests
        // expect those to be hidden and unmarked.
        std::array<std::shared_ptr<SkillInfo>, 4> slots{};
        slots[0] = std::make_shared<SkillInfo>(kCharging, 1, eSkillType::active, 10, 0);
        slots[0]->cool = 2;
        slots[1] = std::make_shared<SkillInfo>(kReady, 1, eSkillType::active, 10, 1);
        slots[1]->cool = 10;
        HeroRecord().activeSkillInfos = slots;
        Continue();
        ASSERT_TRUE(UntilInputOpen());
    }
    UISkillSlotController& Bar() { return *Display().uiSkillSlotController.get(); }
    UISkillSlot& Slot(int i) { return *Bar().uiSkillSlots[size_t(i)].get(); }
    std::string Charge(int i) { return Text(Slot(i).txtTurn); }
    // A slot without a glow object counts as dark, and so does a glow whose parent is inactive.
    bool Glows(int i) {
        const platform::Object* glow = Slot(i).readyGo.get();
        return glow && glow->activeInHierarchy();
    }
    std::shared_ptr<Skill> SkillIn(int i) { return SkillSlotManager::Instance().skills[size_t(i)]; }
    UiDriver ui{[this] { step(); }};
};

TEST_F(SkillBar, EachSlotShowsItsSkillAndGainsACharge_AMove) {
    OpenRun();
    EXPECT_TRUE(Slot(0).object().activeInHierarchy());
    EXPECT_FALSE(Slot(2).object().activeInHierarchy()) << "an empty slot is hidden";
    EXPECT_EQ(Slot(0).front.get()->spriteName(), "skill_2010");
    EXPECT_EQ(Text(Slot(0).txtLevel), "1/5");
    EXPECT_EQ(Charge(0), "2/10");
    EXPECT_FALSE(Glows(0));
    EXPECT_EQ(Charge(1), "10/10");
    EXPECT_TRUE(Glows(1));
    // Two moves take slot 0 from 2 to 4 of 10, hence the fill of 0.4; slot 1 starts full and must
    // not pass 10.
    for (int move = 1; move <= 2; ++move) {
        ASSERT_TRUE(PlayCoinMove());
        ASSERT_TRUE(UntilInputOpen());
    }
    EXPECT_EQ(Charge(0), "4/10") << "one charge a move";
    EXPECT_EQ(SkillIn(0)->Cool(), 4);
    EXPECT_FLOAT_EQ(Slot(0).front.get()->fillAmount(), 0.4f);
    EXPECT_EQ(Charge(1), "10/10") << "a ready skill stays at its cooldown";
    Events::Send<eEventType::REDUCE_SKILL_COOLDOWN>(0); // a mana potion landed on it
    EXPECT_EQ(Charge(0), "5/10");
}

TEST_F(SkillBar, NoChargeWhileAMageStands) {
    OpenRun({{3, 3, eEnemyType::Mage}});
    // Without the Mage this move would bring the charge to 3/10.
    ASSERT_TRUE(PlayCoinMove());
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_EQ(Charge(0), "2/10");
}

TEST_F(SkillBar, ASealerStopsTheChargeMarksTheFilledSlotsAndRefusesEveryTap) {
    OpenRun({{3, 3, eEnemyType::Sealer}});
    EXPECT_TRUE(Slot(0).fxSealer.get()->activeInHierarchy());
    EXPECT_FALSE(Slot(2).fxSealer.get()->activeSelf()) << "an empty slot is not marked";
    ASSERT_TRUE(PlayCoinMove());
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_EQ(Charge(0), "2/10");
    // Slot 1 is fully charged, so a refusal here can come only from the Sealer and not from a
    // missing charge.
    ui.click(Slot(1).object());
    EXPECT_EQ(InstantSkill::executed, 0);
    EXPECT_EQ(Charge(1), "10/10");
}

TEST_F(SkillBar, ALowerCooldownMakesTheSkillReadyAndALevelUpChargesIt) {
    OpenRun();
    // With the offset below, the cooldown in effect drops to 6, so a charge of 8 is more than
    // enough and is cut to 6.
    SkillIn(0)->SetCool(8);
    StatOffsets::optionalReduceCooldown = 4; // in effect max(5, 10 - 4) = 6
    EXPECT_TRUE(Slot(0).IsReady());
    EXPECT_EQ(SkillIn(0)->Cool(), 6) << "the charge is stored as the cooldown in effect";
    // The offset is cleared before the level-up, so the 9 expected afterwards is the cooldown of
    // level 2 itself.
    StatOffsets::optionalReduceCooldown = 0;
    SkillIn(0)->SetCool(1);
    Events::Send<eEventType::LEVEL_UP_ACTIVE_SKILL>(*SkillIn(0));
    EXPECT_EQ(SkillIn(0)->Level(), 2);
    EXPECT_TRUE(Slot(0).IsReady());
    EXPECT_EQ(Charge(0), "9/9");
    EXPECT_EQ(Text(Slot(0).txtLevel), "2/5");
    EXPECT_TRUE(Glows(0));
}

TEST_F(SkillBar, ATapUsesAReadySkillAndIsRefusedOtherwise) {
    OpenRun();
    struct Case {
        const char* name;
        int slot;
        std::function<void()> arrange, undo;
    };
    // Each condition is undone right after its tap; a lock left on would make the later cases, and
    // the accepted tap at the end, fail for the wrong reason.
    const Case kRefused[] = {
        {"input locked", 1, [this] { player->ignoreInput = true; }, [this] { player->ignoreInput = false; }},
        {"movers in flight", 1, [] { Board::SetMoverCount(1); }, [] { Board::SetMoverCount(0); }},
        {"not ready", 0, [] {}, [] {}},
    };
    for (const Case& c : kRefused) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ui.click(Slot(c.slot).object());
        c.undo();
        EXPECT_EQ(InstantSkill::executed, 0);
    }
    // The slot refused twice above now works with nothing in the way, and using it empties the
    // charge.
    ui.click(Slot(1).object());
    EXPECT_EQ(InstantSkill::executed, 1);
    EXPECT_EQ(Charge(1), "0/10");
    EXPECT_FALSE(Glows(1));
    EXPECT_FLOAT_EQ(Slot(1).front.get()->fillAmount(), 0.0f);
}

TEST_F(SkillBar, ALongPressDescribesTheSkillForFiveSecondsOfRealTime) {
    OpenRun();
    UISkillDescription& panel = *Bar().uISkillDescription.get();
    LocalizationManager& texts = LocalizationManager::Instance();
    // Press and release are queued separately here, because the time between them is what turns a
    // tap into a long press.
    const platform::Vector2 at = UiDriver::screenPoint(Slot(1).object());
    platform::Input::QueuePointerDown(at);
    stepFrames(70); // over a second of game time
    ASSERT_TRUE(panel.IsShown());
    platform::Input::QueuePointerUp(at);
    step();
    EXPECT_EQ(InstantSkill::executed, 0) << "the release after a long press uses nothing";
    EXPECT_FALSE(panel.IsShown()) << "released over the slot while taps are allowed, it hides";

    // Held, the panel stays; it goes by itself five seconds later, paused or not.
    platform::Input::QueuePointerDown(at);
    stepFrames(70);
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(Text(panel.skillNameText), texts.GetLocalizedText("skill_id_2011") + " (1/5)");
    EXPECT_EQ(Text(panel.txtCooldown), texts.GetLocalizedText("ingame_cooldown") + ": 10/5");
    EXPECT_EQ(panel.img.get()->spriteName(), "skill_2011");
    // Game time stands still from here, so only a timer on real time can hide the panel; 4.9 and
    // then 0.2 seconds put its end close to five.
    platform::Time::setTimeScale(0.0f);
    stepSeconds(4.9);
    EXPECT_TRUE(panel.IsShown());
    stepSeconds(0.2);
    EXPECT_FALSE(panel.IsShown());
    platform::Input::QueuePointerUp(at);
    step();
    platform::Time::setTimeScale(1.0f);

    // 10 - 4 = 6 stays above the floor of 5, so the panel adds the 6 in brackets and keeps the
    // plain cooldown in front.
    StatOffsets::optionalReduceCooldown = 4;
    panel.Show(*SkillIn(1), kReady);
    EXPECT_EQ(Text(panel.txtCooldown),
              texts.GetLocalizedText("ingame_cooldown") + ": 10(<color=#08F708>6</color>)/5");
    StatOffsets::optionalReduceCooldown = 0;
}

} // namespace
} // namespace morvane::test
