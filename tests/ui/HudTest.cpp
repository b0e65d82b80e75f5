/*
 * Plays the game screen and checks what its display shows, from counters and gauges to the hits
 * that fly across it. Many tests write values into the hero's record or the display's parts,
 * trigger a refresh or step frames, and read the labels back through the fixture's helpers. Others
 * run a saved board into the enemies' turn and watch the objects that appear, or count event
 * handlers and icons. Where a test changes the time scale, the development-build flag or the
 * board's mover count, it sets them back, because they are not part of the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "board/Board.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "hero/effects/HeroDebuffs.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "platform/Version.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "ui/UIBottomContainer.h"
#include "ui/UIHudWidgets.h"

namespace morvane::test {
namespace {

// Starts a new run in SetUp, so a test has a hero and a display from its first line; the two
// attack tests replace that run with a saved board.
class Hud : public DisplayWorld {
protected:
    void SetUp() override {
        DisplayWorld::SetUp();
        StartNew();
    }
    static std::string Localized(const char* key) {
        return LocalizationManager::Instance().GetLocalizedText(key);
    }
};

TEST_F(Hud, TheHerosValuesShowAsAPlayerReadsThem) {
    struct Case {
        const char* name;
        float gold;
        int goldGoal;
        const char* goldText;
        float goldFill;
        float armor;
        const char* armorShown;
    };
    // Rounding is for the text only: 12.6 of 40 reads 13/40 while the gauge stands at 12.6 / 40 =
    // 0.315, and 39.4 reads 39/40 at 0.985.
    const Case kCases[] = {
        {"gold rounded, armour with its half", 12.6f, 40, "13/40", 0.315f, 3.5f, "3.5"},
        {"whole armour without a point", 39.4f, 40, "39/40", 0.985f, 4.0f, "4"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HeroRecord().goldPoint = c.gold;
        HeroRecord().goldGoal = c.goldGoal;
        HeroRecord().armor = c.armor;
        HeroRecord().health = 7;
        // The record was written directly, so the display has to be told to read it again.
        Display().UpdateAllButtonUI();
        UIGame& hud = Display();
        EXPECT_EQ(Text(hud.txtCoin), c.goldText);
        EXPECT_FLOAT_EQ(Fill(hud.coinGauge), c.goldFill);
        EXPECT_EQ(Text(hud.txtDefense),
                  std::string(c.armorShown) + "/" + std::to_string(Hero()->GetMaxArmor()));
        EXPECT_EQ(Text(hud.txtHealth), "7/" + std::to_string(Hero()->GetMaxHealth()));
        EXPECT_FLOAT_EQ(Fill(hud.uiHpGaugeFront), 7.0f / float(Hero()->GetMaxHealth()));
        EXPECT_EQ(Text(hud.txtBaseDamage), "+" + std::to_string(Hero()->GetBaseDamage()));
    }
}

TEST_F(Hud, TheScreensFirstFrameFillsTheDisplay) {
    UIGame& hud = Display();
    EXPECT_EQ(Text(hud.versionText), platform::version());
    EXPECT_EQ(Text(hud.statusText), Localized("ingame_status"));
    EXPECT_EQ(Text(hud.txtTurnState), Localized("ingame_player_turn"));
    EXPECT_EQ(Text(hud.txtTurnCount), "0");
    EXPECT_EQ(Text(hud.txtExpPoint), "0/" + std::to_string(HeroRecord().expGoal));
    EXPECT_NE(Text(hud.txtNextSpecialAppearTurn), "");
    // The game, the hero and the enemies reach this display through their own slots.
    EXPECT_EQ(GameLoopServices::Hud().Get(), &hud);
    EXPECT_EQ(GameManager::Instance().services.hud.Get(), &hud);
    EXPECT_EQ(EnemyTurnServices::Hud().Get(), &hud);
    ASSERT_NE(EnemyServices::Hud(), nullptr);
    // Goes through the enemies' slot and not through hud, so the picture changing on hud shows
    // that the call arrives there.
    EXPECT_TRUE(EnemyServices::Hud()->ShowWaitingSpecialEnemyThumb("special_101"));
    EXPECT_EQ(hud.imgWaitingSpecialEnemyThumb.get()->spriteName(), "special_101");
}

TEST_F(Hud, APoisonedHeroSeesThePoisonLookAndItsDamageATurn) {
    auto poison = std::make_shared<PoisonDebuff>();
    // Two stacks must read as 6 below, so the label shows the damage worked out from the stack and
    // not the stack itself.
    poison->Stack = 2;
    Hero()->AddDebuff(poison);
    UIGame& hud = Display();
    hud.PoisonedHealth(true);
    EXPECT_EQ(hud.uiHpGaugeFront.get()->material(), "poison");
    EXPECT_EQ(hud.uiHpGaugeBack.get()->material(), "poison");
    EXPECT_TRUE(Shown(hud.txtPoisonHealth));
    EXPECT_EQ(Text(hud.txtPoisonHealth), Localized("ingame_addiction") + " 6");
    // Removing the debuff has to bring back the default look by itself; nothing here calls
    // PoisonedHealth(false).
    Hero()->RemoveDebuff(eDebuff::Poison);
    EXPECT_EQ(hud.uiHpGaugeFront.get()->material(), "default");
    EXPECT_FALSE(Shown(hud.txtPoisonHealth));
}

TEST_F(Hud, TheDevelopersSettersNeverFillAGoalAndMarkTheRun) {
    UIBottomContainer& bar = *Display().uiBottomContainer.get();
    HeroRecord().goldGoal = 40;
    HeroRecord().upgradeGoal = 20;
    HeroRecord().expGoal = 30;
    struct Case {
        const char* name;
        // Pointers to members let one loop run the four setters: write the field, call the setter,
        // then read what it left in the field.
        bool (UIBottomContainer::*set)();
        int UIBottomContainer::*field;
        int value;
        int written;
        const char* shown;
    };
    const int maxHealth = Hero()->GetMaxHealth();
    // Has to outlive kCases, whose last row keeps full.c_str().
    const std::string full = std::to_string(maxHealth) + "/" + std::to_string(maxHealth);
    // Points stop one short of the goal: 100 with a goal of 40 becomes 39, and 20 of 20 becomes
    // 19. 12 of 30 stays as it is, and health may reach its maximum but not pass it.
    const Case kCases[] = {
        {"gold", &UIBottomContainer::UpdateGoldPoint, &UIBottomContainer::goldPoint, 100, 39, "39/40"},
        {"upgrade points", &UIBottomContainer::UpdateUpgradePoint, &UIBottomContainer::upgradePoint, 20, 19,
         "19/20"},
        {"experience below the goal", &UIBottomContainer::UpdateExpPoint, &UIBottomContainer::expPoint, 12,
         12, "12/30"},
        {"health", &UIBottomContainer::UpdateHealth, &UIBottomContainer::health, maxHealth + 50, maxHealth,
         full.c_str()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the flag seen afterwards was set by this setter and not by an
        // earlier one.
        GameManager::Instance().GetDungeonInfo()->usedDebugHooks = false;
        bar.*c.field = c.value;
        ASSERT_TRUE((bar.*c.set)());
        EXPECT_EQ(bar.*c.field, c.written);
        EXPECT_TRUE(GameManager::Instance().GetDungeonInfo()->usedDebugHooks);
    }
    EXPECT_FLOAT_EQ(HeroRecord().goldPoint, 39.0f);
    EXPECT_FLOAT_EQ(HeroRecord().upgradePoint, 19.0f);
    EXPECT_FLOAT_EQ(HeroRecord().expPoint, 12.0f);
    EXPECT_EQ(HeroRecord().health, maxHealth);
    EXPECT_EQ(Text(bar.goldPointText), "39/40");
    EXPECT_FLOAT_EQ(Fill(bar.goldPointGauge), 39.0f / 40.0f);
    EXPECT_EQ(Text(bar.upgradePointText), "19/20");
    EXPECT_EQ(Text(bar.expPointText), "12/30");
    EXPECT_EQ(Text(bar.healthText), full);

    // Without the debug hooks the setters and the read-outs are not there.
    platform::setDevBuild(false);
    GameManager::Instance().GetDungeonInfo()->usedDebugHooks = false;
    // 5 differs from the 39 already in the record, so a setter that still wrote would be noticed.
    bar.goldPoint = 5;
    EXPECT_FALSE(bar.UpdateGoldPoint());
    platform::setDevBuild(true);
    EXPECT_FLOAT_EQ(HeroRecord().goldPoint, 39.0f);
    EXPECT_FALSE(GameManager::Instance().GetDungeonInfo()->usedDebugHooks);
}

// A release build's display leaves the developers' read-outs out.
TEST_F(Hud, OutsideDevelopmentBuildsTheDisplayHasNoDebugReadOuts) {
    EXPECT_TRUE(Display().tutorialText.alive());
    // The flag is off only while the second display is built, so leaving out the read-outs has to
    // be decided there and not in a later frame.
    platform::setDevBuild(false);
    platform::Object* second = BuildGameDisplay();
    platform::setDevBuild(true);
    ASSERT_NE(second, nullptr);
    step();
    UIGame* other = second->getComponent<UIGame>();
    EXPECT_FALSE(other->tutorialText.alive());
    EXPECT_FALSE(other->txtDistributionPivot.alive());
    EXPECT_TRUE(other->txtBlockDistributions.empty());
    EXPECT_EQ(second->componentInChildren<UIMoverCountDisplayer>(true).get(), nullptr);
    // The first display was built with the flag on and keeps its read-out, although the second has
    // none.
    EXPECT_NE(Display().object().componentInChildren<UIMoverCountDisplayer>(true).get(), nullptr);
}

TEST_F(Hud, TheMoverReadOutFollowsTheMoversAndTheInputLockEveryFrame) {
    UIMoverCountDisplayer* readOut =
        Display().object().componentInChildren<UIMoverCountDisplayer>(true).get();
    ASSERT_NE(readOut, nullptr);
    struct Case {
        int movers;
        bool locked;
        const char* count;
        const char* input;
    };
    // The third case locks input with no movers, so the input text has to follow the lock and not
    // the count.
    for (const Case& c : {Case{0, false, "0", "Input possible"}, Case{2, true, "2", "Input not possible"},
                          Case{0, true, "0", "Input not possible"}}) {
        SCOPED_TRACE(c.count + std::string(" ") + c.input);
        Board::SetMoverCount(c.movers);
        player->ignoreInput = c.locked;
        step();
        EXPECT_EQ(Text(readOut->moverCntText), c.count);
        EXPECT_EQ(Text(readOut->ignoreInputText), c.input);
    }
    // The mover count is static on Board and could otherwise carry over into the next test.
    Board::SetMoverCount(0);
    player->ignoreInput = false;
}

TEST_F(Hud, TheHoldGaugeFillsOverThreeSecondsOfGameTimeUnderThePressAndEmptiesOnRelease) {
    UIAutoModeGauge* gauge = Display().object().componentInChildren<UIAutoModeGauge>(true).get();
    ASSERT_NE(gauge, nullptr);
    platform::Image& image = *gauge->gaugeImage.get();
    gauge->HandleMousePress({120.0f, 340.0f, 0.0f});
    const platform::Vector3 at = image.object().transform().position();
    EXPECT_FLOAT_EQ(at.x, 120.0f);
    EXPECT_FLOAT_EQ(at.y, 340.0f);
    // 1.5 of 3 s gives 0.5. The paused second adds nothing, and 2 s more bring the press to 3.5 s,
    // past full.
    stepSeconds(1.5);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 0.02f);
    platform::Time::setTimeScale(0.0f);
    stepSeconds(1.0);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 0.02f) << "game time stands still under a popup";
    platform::Time::setTimeScale(1.0f);
    stepSeconds(2.0);
    EXPECT_GE(image.fillAmount(), 1.0f);
    gauge->HandleMouseRelease();
    EXPECT_FALSE(gauge->isPressed || gauge->isAutoModeActive);
    EXPECT_FLOAT_EQ(gauge->pressDuration, 0.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
    // One more frame shows that the gauge does not start filling again after the release.
    step();
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
}

// Two ready skulls strike back after a move: the screen dims behind the caption while their hit
// flies, and the number flies on the display's canvas; all are gone when the turn comes back.
TEST_F(Hud, TheEnemiesHitFliesOnTheDimmedDisplayUnderItsCaption) {
    // The saved board already holds enemies that are ready, so a single coin move is enough to
    // bring on their attack.
    SaveRunWithBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eecccc"}, 3,
                     eEnemyState::ready_for_attack);
    Continue();
    ASSERT_TRUE(PlayCoinMove());
    platform::Object* caption = Display().uiMonsterAttackForGo.get();
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->activeSelf());
    platform::Object* dim = Display().object().findChild("EnemyTurnDim");
    ASSERT_NE(dim, nullptr);
    EXPECT_FALSE(dim->activeSelf());
    // Drawn under the counters the hit flies to and under the caption: an earlier sibling.
    platform::Object* counters = Display().uiBottomContainerGo.get();
    ASSERT_NE(counters, nullptr);
    // Sibling indexes can be compared only under one parent; the lower index is drawn first and so
    // lies underneath.
    ASSERT_EQ(dim->parent(), caption->parent());
    ASSERT_EQ(dim->parent(), counters->parent());
    EXPECT_LT(dim->siblingIndex(), counters->siblingIndex());
    EXPECT_LT(dim->siblingIndex(), caption->siblingIndex());
    platform::Runtime& runtime = platform::Runtime::Instance();
    // Stops as soon as the flying number exists, so caption and dim are checked while it is in the
    // air. The 3000 bounds the wait if it does not appear.
    ASSERT_TRUE(stepUntil([&] { return runtime.find("UITextHitDamage") != nullptr; }, 3000));
    EXPECT_EQ(platform::Canvas::of(*runtime.find("UITextHitDamage")), Display().canvas.get());
    EXPECT_TRUE(caption->activeInHierarchy());
    EXPECT_EQ(Text(caption->getComponent<UIMonsterAttackFor>()->messageText),
              Localized("ingame_enemies_attack_for"));
    EXPECT_TRUE(dim->activeInHierarchy());
    EXPECT_NEAR(dim->getComponent<platform::Image>()->alpha(), 0.7f, 0.01f);
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_FALSE(dim->activeSelf());
    EXPECT_EQ(runtime.find("UITextHitDamage"), nullptr);
}

// A ready Brute throws a skull of the board at the hero in the special enemies' turn: it flies
// on the display too, and is gone once it struck.
TEST_F(Hud, TheBrutesSkullFliesOnTheDisplay) {
    SaveRunWithBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eccccc"}, 3,
                     eEnemyState::ready_for_attack, {{2, 5, eEnemyType::Brute}});
    Continue();
    ASSERT_TRUE(PlayCoinMove());
    platform::Runtime& runtime = platform::Runtime::Instance();
    // The skull is looked up by its object name, so renaming that object would make this wait run
    // out.
    ASSERT_TRUE(stepUntil([&] { return runtime.find("UISkull") != nullptr; }, 5000));
    EXPECT_EQ(platform::Canvas::of(*runtime.find("UISkull")), Display().canvas.get());
    ASSERT_TRUE(UntilInputOpen(5000));
    EXPECT_EQ(runtime.find("UISkull"), nullptr);
}

TEST_F(Hud, TheDisplayKeepsOneHandlerAnIdAndRemovesOnlyItsOwn) {
    EventDispatcher& bus = EventDispatcher::Instance();
    const eEventType ids[] = {
        eEventType::UPDATE_UPGRADE_POINT_UI, eEventType::UPDATE_COIN_UI, eEventType::UPDATE_EXP_UI,
        eEventType::UPDATE_ALL_BOTTOM_UI,    eEventType::GET_TROPHY,     eEventType::UPDATE_TOTAL_SCORE};
    int otherHeard = 0;
    // Subscribed before the counts are taken, so it is part of `before` and the coin count must
    // drop by exactly one, the display's own handler.
    Events::Subscribe<eEventType::UPDATE_COIN_UI>(
        EventHandler<>::Keyed(this, &kTag, [&](short) { ++otherHeard; }));
    std::vector<int> before;
    for (eEventType id : ids)
        before.push_back(bus.GetEventHandlerCount(id));
    platform::Object& display = Display().object();
    // Deactivating has to unsubscribe at once, since the counts are read without a frame in
    // between.
    display.setActive(false);
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(bus.GetEventHandlerCount(ids[i]), before[i] - 1) << int(ids[i]);
    // The gold changes while the display is hidden: the other listener hears the event, but the
    // label keeps its old text.
    HeroRecord().goldPoint = 3.0f;
    Events::Send<eEventType::UPDATE_COIN_UI>();
    EXPECT_EQ(otherHeard, 1) << "another listener keeps its handler";
    EXPECT_NE(Text(Display().txtCoin).substr(0, 2), "3/");
    // Switching on, off and on again must not pile up handlers; a missed removal would leave a
    // count above `before`.
    display.setActive(true);
    display.setActive(false);
    display.setActive(true);
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(bus.GetEventHandlerCount(ids[i]), before[i]) << int(ids[i]);
    Events::Send<eEventType::UPDATE_COIN_UI>();
    EXPECT_EQ(Text(Display().txtCoin).substr(0, 2), "3/");
}

TEST_F(Hud, TheWaitingRowRemovesTheFirstIconOfAnId) {
    UIGame& hud = Display();
    platform::Object& row = *hud.gridSpecialAppear.get();
    const size_t before = row.childCount();
    // 101 goes in twice, so the removal below has to choose between two icons.
    for (int id : {101, 102, 101})
        hud.AddUISpecialAppear(id);
    ASSERT_EQ(row.childCount(), before + 3);
    // Reads the ids in row order and passes over children that are not icons.
    auto ids = [&row] {
        std::vector<int> out;
        for (platform::Object* child : row.children())
            if (auto* icon = child->getComponent<UISpecialAppear>())
                out.push_back(icon->id);
        return out;
    };
    // New icons are added at the end of the row, so index `before` is the first one added here.
    UISpecialAppear* first = row.children()[before]->getComponent<UISpecialAppear>();
    EXPECT_EQ(first->img.get()->spriteName(), "special_101");
    hud.RemoveSpecialAppear(999);
    EXPECT_EQ(ids(), (std::vector<int>{101, 102, 101})) << "an absent id changes nothing";
    // The row is read straight after the call, so the icon has to be out of it without waiting for
    // a frame. What stays is 102, 101, which shows that the earlier 101 went.
    hud.RemoveSpecialAppear(101);
    EXPECT_EQ(ids(), (std::vector<int>{102, 101}));
}

} // namespace
} // namespace morvane::test
