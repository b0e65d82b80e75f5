/*
 * Pins down what the item shop offers by scripting its random draws. Each test queues expected
 * draws in two generators, installs them as "fresh" and "global", and opens the ITEM_SHOP popup;
 * the rolls are then checked in the popup's model and in the cells that display it. The scripts
 * must be in place before the popup opens, and their order has to match the order in which the
 * shop draws. A case ends with the shop closed, so that the next one can open it again.
 */
#include "PopupWindowsFixture.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/ItemEnums.h"
#include "platform/Random.h"

namespace morvane::test {
namespace {

using platform::ScriptedRandom;

// The shop's draws scripted: three rounds that each pick a slot and an id of its range, the
// lucky dice's target and roll, and the scroll chance.
class ShopDrawsTest : public PopupWindowsTest {
protected:
    // Helmet, weapon and accessory (each id drawn inside its own range), then the dice.
    std::shared_ptr<ScriptedRandom> ShopDraws(int diceTarget, int diceRoll) {
        // The id ranges follow from the slot, 48 ids apiece from 100 up: slot 0 has 100 to 147,
        // slot 2 starts at 100 + 2 * 48 = 196 and slot 4 at 100 + 4 * 48 = 292. The ids picked
        // here, 147, 196 and 339, lie on the edges of their ranges.
        auto r = std::make_shared<ScriptedRandom>();
        r->expectNext(0, 100, 50).expectNext(0, 100, 19); // a miss, then a hit
        r->expectNext(0, 5, 0).expectNext(100, 148, 147);
        r->expectNext(0, 100, 0).expectNext(0, 5, 0); // a slot drawn twice ends the round
        r->expectNext(0, 100, 0).expectNext(0, 5, 2).expectNext(196, 244, 196);
        r->expectNext(0, 100, 0).expectNext(0, 5, 4).expectNext(292, 340, 339);
        r->expectNext(0, 3, diceTarget).expectNext(0, 5, diceRoll);
        return r;
    }
    // The test keeps its own pointers to both generators, so it can ask after the opening whether
    // scripted draws were left over.
    void Script(std::shared_ptr<ScriptedRandom> fresh, std::shared_ptr<ScriptedRandom> global) {
        platform::Random::Script("fresh", fresh);
        platform::Random::Script("global", global);
    }
    ItemShopChoice& Model() { return Models().uiItemShop; }
};

// Both thresholds include their own number: 30 still hits for an Undead and 31 misses, as 15 and
// 16 do for an Elf. A second draw, from "global", takes the scroll away again when it comes up 0.
TEST_F(ShopDrawsTest, TheScrollChanceIsThirtyForAnUndeadAndFifteenOtherwiseAndNoneForOneDrawIn101) {
    struct Case {
        const char* name;
        eRaceType race;
        int chanceDraw;
        int noneDraw; // -1: not reached
        bool scroll;
    };
    const Case cases[] = {
        {"an Undead at 30", eRaceType::Undead, 30, 7, true},
        {"an Undead at 31", eRaceType::Undead, 31, -1, false},
        {"an Elf at 15", eRaceType::Elf, 15, 7, true},
        {"an Elf at 16", eRaceType::Elf, 16, -1, false},
        {"the one draw in 101 without a scroll", eRaceType::Undead, 1, 0, false},
    };
    OpenWithWindows(true);
    const int actives = 39; // the fixture's active skills, 2007 to 2045
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroRecord().classInfo->raceType = c.race;
        auto fresh = ShopDraws(0, 4);
        fresh->expectNext(1, 101, c.chanceDraw);
        auto global = std::make_shared<ScriptedRandom>();
        // A missed chance must not reach the second draw, so for those cases "global" stays empty.
        if (c.noneDraw >= 0)
            global->expectRange(0, 101, c.noneDraw);
        // The last draw is an index into the active skills: 3 gives 2007 + 3 = 2010, the id
        // expected below.
        if (c.scroll)
            global->expectRange(0, 3, 1).expectRange(0, actives, 3);
        Script(fresh, global);
        windows->Open(ePopupType::ITEM_SHOP);
        // A leftover would mean that the shop stopped drawing earlier than scripted.
        EXPECT_EQ(fresh->remaining(), 0u);
        EXPECT_EQ(global->remaining(), 0u);
        ASSERT_EQ(Model().arrCellViews.size(), 3u);
        EXPECT_EQ(Model().arrCellViews[0]->ItemInfo()->id, 147);
        EXPECT_EQ(Model().arrCellViews[1]->ItemInfo()->id, 196);
        EXPECT_EQ(Model().arrCellViews[2]->ItemInfo()->id, 339);
        UIItemShopCellView& cell = R(Shop().arrCellViews[1]);
        EXPECT_EQ(Model().scroll != nullptr, c.scroll);
        EXPECT_EQ(Shown(cell.scrollBg), c.scroll) << "the badge on the second offer";
        if (c.scroll) {
            EXPECT_EQ(Model().scroll->Id(), 2010);
            EXPECT_EQ(R(cell.scrollIcon).spriteName(), Model().scroll->data->sprite_name);
        }
        Model().state = ChoicePopup::eState::close;
        step();
    }
}

// The scroll is reserved only when its own offer is the one chosen.
TEST_F(ShopDrawsTest, TheScrollIsReservedOnlyWithItsOwnOffer) {
    OpenWithWindows(true);
    for (int chosen : {0, 1}) {
        SCOPED_TRACE(chosen);
        GameManager::Instance().reservedScroll.reset();
        auto fresh = ShopDraws(0, 4);
        // A draw of 1 passes the scroll chance whatever the hero's race, being under both 15 and
        // 30.
        fresh->expectNext(1, 101, 1);
        auto global = std::make_shared<ScriptedRandom>();
        global->expectRange(0, 101, 5).expectRange(0, 3, 1).expectRange(0, 39, 0);
        Script(fresh, global);
        windows->Open(ePopupType::ITEM_SHOP);
        Slide();
        Ui().click(R(Shop().arrCellViews[size_t(chosen)]).object());
        EXPECT_EQ(Shown(R(Shop().arrCellViews[1]).selectScrollGo), chosen == 1);
        Ui().click(R(Shop().btnOk).object());
        EXPECT_EQ(GameManager::Instance().GetResevedScroll() != nullptr, chosen == 1);
        Slide();
        EXPECT_FALSE(Shown(R(Shop().arrCellViews[1]).scrollBg)) << "gone at the slide-out's end";
        // Play resumes after this, and its draws are in neither script.
        platform::Random::Reset();
        ASSERT_TRUE(UntilInputOpen());
    }
}

// The lucky dice's change needs three upgrades on its target; drawing the replaced kind
// levels it up instead (" 강화").
TEST_F(ShopDrawsTest, TheLuckyDiceChangesAnUpgradeOnlyOnATargetWithThree) {
    struct Case {
        const char* name;
        int upgrades;
        int newKind; // the row drawn, 1000 + k
        const char* note;
    };
    const Case cases[] = {
        {"two upgrades: nothing changes", 2, 5, ""},
        {"three: the first kind becomes another", 3, 5, "Up1000 >> Up1005"},
        {"three: its own kind levels up", 3, 0, "Up1000 강화"},
    };
    OpenWithWindows(true);
    std::shared_ptr<IItem> helmet = main->GetCharacter()->GetEquipment(eItemType::helmet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same helmet serves all three cases, so the upgrades of the previous one have to go
        // first.
        helmet->RemoveAllUpgrades();
        for (int i = 0; i < c.upgrades; ++i)
            helmet->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::helmet, 1000 + i));
        auto fresh = ShopDraws(0, 0);
        // 100 is above both scroll chances, which leaves "global" to the dice alone.
        fresh->expectNext(1, 101, 100);
        auto global = std::make_shared<ScriptedRandom>();
        // The first draw picks the upgrade to replace, index 0 being kind 1000; the second picks
        // the new row, so 5 gives 1005 and 0 gives 1000 again, which counts as a level-up.
        if (c.upgrades >= 3)
            global->expectRange(0, c.upgrades, 0).expectRange(0, 19, c.newKind);
        Script(fresh, global);
        windows->Open(ePopupType::ITEM_SHOP);
        EXPECT_EQ(global->remaining(), 0u);
        UIItemShopCellView& cell = R(Shop().arrCellViews[0]);
        EXPECT_EQ(Shown(cell.newUpgradeText) ? Text(cell.newUpgradeText) : "", c.note);
        const int defense = Model().arrCellViews[0]->GetDefense();
        EXPECT_EQ(defense, helmet->GetDefense() + (c.upgrades >= 3 ? 0 : 1))
            << "a change keeps the worn item's stat, no change gives one more";
        Model().state = ChoicePopup::eState::close;
        step();
    }
}

} // namespace
} // namespace morvane::test
