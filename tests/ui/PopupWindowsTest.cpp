/*
 * Exercises the shop, level-up and upgrade windows by tapping their cells and comparing what they
 * display with the choice models behind them. A window is opened by reaching a gold or experience
 * goal or by a direct Open, then Slide lets its animation end before taps or checks of the settled
 * state. Closing happens in two stages: the model closes at once, while the window stays shown
 * until it has slid out. Tests that need particular random outcomes walk through fixed seeds until
 * each outcome has been seen, so a run can be repeated.
 */
#include "PopupWindowsFixture.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "game/GameDebugHooks.h"
#include "platform/Version.h"

namespace morvane::test {
namespace {

TEST_F(PopupWindowsTest, TheShopShowsThreeOffersAndATappedOneWithItsComparisonUntilOkSlidesItOut) {
    OpenWithWindows(true);
    Character& hero = *main->GetCharacter();
    // Earning the whole goal opens the shop through the game's own route, with no call to Open.
    GameManager::Instance().IncreaseGold(float(HeroRecord().goldGoal));
    ASSERT_TRUE(Models().uiItemShop.IsOpen());
    ASSERT_TRUE(Shop().IsShown());
    Slide();
    EXPECT_FALSE(Shown(Shop().btnOk)) << "OK waits for a choice";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        UIItemShopCellView& cell = R(Shop().arrCellViews[size_t(i)]);
        const auto& offer = Models().uiItemShop.arrCellViews[size_t(i)];
        const int id = offer->ItemInfo()->id;
        EXPECT_EQ(Text(cell.txtName), "Item " + std::to_string(id));
        EXPECT_EQ(Text(cell.idText), std::to_string(id));
        EXPECT_EQ(R(cell.img).spriteName(), "item_" + std::to_string(id));
        const std::string label = offer->GetItemType() == eItemType::weapon      ? "Damage"
                                  : offer->GetItemType() == eItemType::accessory ? "Health"
                                                                                 : "Armour";
        // rfind with position 0 can match only at the start, so this is a prefix test: "Damage 5"
        // passes, "Max Damage 5" does not.
        EXPECT_EQ(Text(cell.txtProperties).rfind(label + " ", 0), 0u) << Text(cell.txtProperties);
    }

    // A tap on the second offer: its frame, the comparison with what the hero wears, OK.
    UIItemShopCellView& second = R(Shop().arrCellViews[1]);
    Ui().click(second.object());
    EXPECT_TRUE(Shown(second.selectedGo));
    EXPECT_FALSE(Shown(R(Shop().arrCellViews[0]).selectedGo));
    ASSERT_TRUE(Shown(Shop().myCellView));
    // A copy of the pointer, so the offer can still be compared with the hero's equipment after OK
    // has closed the shop.
    const auto chosen = Models().uiItemShop.arrCellViews[1];
    // Read before OK, since confirming puts the chosen offer in this same slot.
    const auto worn = hero.GetEquipment(chosen->GetItemType());
    EXPECT_EQ(Text(R(Shop().myCellView).txtName), "Item " + std::to_string(worn->ItemInfo()->id));
    ASSERT_TRUE(Shown(Shop().btnOk));

    Ui().click(R(Shop().btnOk).object());
    EXPECT_FALSE(GameManager::Instance().AnyPopupOpened() && Models().uiItemShop.IsOpen());
    EXPECT_TRUE(Shop().IsShown()) << "it slides out";
    Slide();
    EXPECT_FALSE(Shop().IsShown());
    EXPECT_EQ(hero.GetEquipment(chosen->GetItemType()), chosen) << "the chosen offer is worn";
    EXPECT_EQ(TimeScale(), GameManager::timeScale);
}

// The lucky dice's result on its offer: a doubled stat in green, the added upgrade's name, the
// change of one upgrade for another or, drawing the same kind, its level-up.
TEST_F(PopupWindowsTest, TheLuckyDiceShowsItsResultOnItsOffer) {
    OpenWithWindows(true);
    Character& hero = *main->GetCharacter();
    for (const auto& item : hero.GetEquipments())
        for (int id : {1000, 1001, 1002})
            item->Upgrade(UpgradeRegistry::CreateUpgrade(item->GetItemType(), id));
    std::set<std::string> seen;
    // Stops as soon as all four outcomes have turned up; 600 seeds is the limit, and the count
    // after the loop fails if one never came.
    for (uint64_t seed = 1; seed <= 600 && seen.size() < 4; ++seed) {
        platform::Random::SetMasterSeed(seed);
        ItemShopChoice& model = Models().uiItemShop;
        windows->Open(ePopupType::ITEM_SHOP);
        const ItemShopChoice::LuckyDice dice = model.dice;
        UIItemShopCellView& cell = R(Shop().arrCellViews[size_t(dice.cell)]);
        // A hidden note reads as empty, so text left over from an earlier seed isn't taken for
        // this one's result.
        const std::string note = Shown(cell.newUpgradeText) ? Text(cell.newUpgradeText) : "";
        const std::string stat = Text(cell.txtProperties);
        const auto name = [](int id) { return "Up" + std::to_string(id); };
        // Roll 2 doubles a stat, 1 adds an upgrade and 0 swaps one; another value means no result.
        // Equal ids must be tested before the general roll 0: 1001 for 1001 is a level-up, while
        // 1001 for 1002 reads "Up1001 >> Up1002".
        if (dice.roll == 2) {
            EXPECT_NE(stat.find("<color=#41FF00>+"), std::string::npos) << stat;
            seen.insert("double");
        } else if (dice.roll == 1) {
            EXPECT_EQ(note, name(dice.addedUpgradeId));
            seen.insert("add");
        } else if (dice.roll == 0 && dice.replacedUpgradeId == dice.newUpgradeId) {
            EXPECT_EQ(note, name(dice.replacedUpgradeId) + " 강화");
            seen.insert("level up");
        } else if (dice.roll == 0) {
            EXPECT_EQ(note, name(dice.replacedUpgradeId) + " >> " + name(dice.newUpgradeId));
            seen.insert("change");
        } else {
            EXPECT_EQ(note, "") << "no result, no note";
            EXPECT_EQ(stat.find("<color"), std::string::npos);
        }
        // Closes the shop without a pick, so no offer is put on the hero between seeds; the step
        // lets the window notice before the next Open.
        model.state = ChoicePopup::eState::close;
        step();
    }
    EXPECT_EQ(seen.size(), 4u);
}

// The cooldown line of a learned active skill whose row has cooldown 8 and floor 2 and whose
// current cooldown is 6, by the hero's cooldown reduction.
TEST_F(PopupWindowsTest, TheLevelUpCooldownLineFollowsTheHerosReduction) {
    OpenWithWindows(true);
    Character& hero = *main->GetCharacter();
    auto learned = SkillRegistry::CreateSkill(2010);
    learned->info->cooldown = 6;
    SkillSlotManager::Instance().AssignSkill(learned, 0);
    // A copy with the learned skill's id, so the cell can match the two while the edits below
    // leave the skill's own data alone.
    auto row = std::make_shared<SkillData>(*learned->data);
    row->type = int(eSkillType::active);
    row->cooldown = 8;
    row->max_cooldown = 2;
    row->max_level = 5;
    struct Case {
        int reduction;
        const char* line;
    };
    // The figures fit 6 - 1 - reduction: 4 for a reduction of 1, 2 for 3 and 5 for 0. The 2 equals
    // the floor, so that line has no bracketed value; with no reduction the label is dropped as
    // well.
    const Case cases[] = {{1, "Cooldown: 8(<color=#08F708>4</color>)/2"}, {3, "Cooldown: 2/2"}, {0, "5/2"}};
    UILevelUpCellView& cell = R(LevelUp().arrCellViews[0]);
    // Taken before the loop changes the offset. Each case then assigns the difference: with a base
    // of 2, a reduction of 3 needs an offset of 1. Reading it inside the loop would count the
    // previous case's offset too.
    const int base = hero.GetReduceCooldown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reduction);
        StatOffsets::optionalReduceCooldown = c.reduction - base;
        cell.Init(hero, row);
        EXPECT_EQ(Text(cell.txtCooldown), c.line);
        // The cell announces the level the pick would lead to, one above the learned skill's.
        EXPECT_EQ(Text(cell.txtLevel), std::to_string(learned->Level() + 1));
    }
}

TEST_F(PopupWindowsTest, TheLevelUpTakesTwoPicksOrEveryOfferWhenFewerThanTwoExist) {
    OpenWithWindows(true);
    GameManager::Instance().GetExpPoint(float(HeroRecord().expGoal));
    ASSERT_TRUE(LevelUp().IsShown());
    Slide();
    LevelUpChoice& model = Models().uiLevelUp;
    // The taps below use cells 0, 1 and 2, so three offers are the least this test can work with;
    // the fourth cell is shown only if the model has a fourth offer.
    ASSERT_GE(model.arrCellViews.size(), 3u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Shown(R(LevelUp().arrCellViews[i]).object()), i < model.arrCellViews.size());
    Ui().click(R(LevelUp().arrCellViews[0]).object());
    EXPECT_FALSE(Shown(LevelUp().btnOk));
    Ui().click(R(LevelUp().arrCellViews[2]).object());
    EXPECT_TRUE(Shown(LevelUp().btnOk));
    Ui().click(R(LevelUp().arrCellViews[1]).object());
    EXPECT_FALSE(Shown(R(LevelUp().arrCellViews[1]).selectedGo)) << "a third pick is refused";
    // Cells 0 and 2 were the two picks. Taking 0 back leaves one, below the two needed while
    // enough offers exist.
    Ui().click(R(LevelUp().arrCellViews[0]).object());
    EXPECT_FALSE(Shown(LevelUp().btnOk)) << "a pick taken back hides OK";

    // A single offer: one pick confirms.
    model.arrCellViews.resize(1);
    // Cell 2 is still picked from the steps above; kept, it would count towards a choice that now
    // has a single offer. The window is then opened again so that it redraws from the shortened
    // list.
    model.selectedCellViews.clear();
    LevelUp().Open();
    Slide();
    EXPECT_FALSE(Shown(R(LevelUp().arrCellViews[1]).object()));
    Ui().click(R(LevelUp().arrCellViews[0]).object());
    ASSERT_TRUE(Shown(LevelUp().btnOk));
    Ui().click(R(LevelUp().btnOk).object());
    Slide();
    EXPECT_FALSE(LevelUp().IsShown());
    EXPECT_FALSE(GameManager::Instance().AnyPopupOpened());
}

TEST_F(PopupWindowsTest, TheUpgradeChoiceShowsFourDistinctOffersWithValuesAndTogglesItsPick) {
    OpenWithWindows(true);
    Character& hero = *main->GetCharacter();
    // Every item already carries 1000 at value 2: an offer of 1000 shows "2>>" and the next.
    for (const auto& item : hero.GetEquipments()) {
        auto carried = UpgradeRegistry::CreateUpgrade(item->GetItemType(), 1000);
        // Set before the item receives the upgrade. Each item gets an object of its own, so one
        // item's value can't change another's.
        carried->info->val = 2;
        item->Upgrade(carried);
    }
    // Both kinds of offer must be met, or one branch of the text check would never have run; the
    // loop ends once both have been seen.
    bool sawCarried = false, sawFresh = false;
    for (uint64_t seed = 1; seed <= 60 && !(sawCarried && sawFresh); ++seed) {
        platform::Random::SetMasterSeed(seed);
        windows->Open(ePopupType::UPGRADE);
        UpgradeChoice& model = Models().uiUpgrade;
        ASSERT_EQ(model.arrCellViews.size(), 4u);
        // Sets drop duplicates, so a size of 4 after four inserts proves the offers differ. Items
        // are compared by address, not by id.
        std::set<int> upgrades;
        std::set<IItem*> items;
        for (size_t i = 0; i < 4; ++i) {
            const auto& offer = model.arrCellViews[i];
            upgrades.insert(offer.upgradeData->id);
            items.insert(offer.item.get());
            UIUpgradeCellView& cell = R(Upgrade().arrCellViews[i]);
            EXPECT_EQ(Text(cell.txtName), "Up" + std::to_string(offer.upgradeData->id));
            EXPECT_EQ(R(cell.icon).spriteName(), offer.upgradeData->icon_name);
            const std::string desc = Text(cell.txtDesc);
            if (offer.upgradeData->id == 1000) {
                EXPECT_EQ(desc.rfind("Value 2>>", 0), 0u) << desc;
                sawCarried = true;
            } else {
                EXPECT_EQ(desc.find(">>"), std::string::npos) << desc;
                sawFresh = true;
            }
        }
        EXPECT_EQ(upgrades.size(), 4u);
        EXPECT_EQ(items.size(), 4u);
        // Closing through the state applies no offer, so the items still carry just the 1000 given
        // above when the next seed draws.
        model.state = ChoicePopup::eState::close;
        Slide();
    }
    EXPECT_TRUE(sawCarried && sawFresh);

    // The tapping part works with whichever offers come up, so no seed is chosen for it.
    windows->Open(ePopupType::UPGRADE);
    Slide();
    Ui().click(R(Upgrade().arrCellViews[2]).object());
    EXPECT_TRUE(Shown(Upgrade().btnOk));
    Ui().click(R(Upgrade().arrCellViews[2]).object());
    EXPECT_FALSE(Shown(Upgrade().btnOk)) << "a second tap takes the pick back";
    // -1 stands for no pick, so the model has to forget the choice along with the button.
    EXPECT_EQ(Models().uiUpgrade.selectedCellView, -1);
    Ui().click(R(Upgrade().arrCellViews[3]).object());
    Ui().click(R(Upgrade().btnOk).object());
    Slide();
    EXPECT_FALSE(Upgrade().IsShown());
    EXPECT_EQ(TimeScale(), GameManager::timeScale);
}

// The upgrade editor's button and the scroll change are developers' tools: they exist only
// where the hooks do, and using one marks the run.
TEST_F(PopupWindowsTest, TheShopsDeveloperToolsExistOnlyWithTheHooksAndMarkTheRun) {
    OpenWithWindows(true);
    // The checks below expect the tools to be present, so the test stops here if the hooks are not
    // available.
    ASSERT_TRUE(GameDebugHooks::Available()) << "a development build";
    windows->Open(ePopupType::ITEM_SHOP);
    Slide();
    DungeonInfo& run = *GameManager::Instance().GetDungeonInfo();
    EXPECT_TRUE(Shown(Shop().btnEditor));
    EXPECT_FALSE(run.usedDebugHooks);
    Ui().click(R(Shop().btnEditor).object());
    EXPECT_TRUE(run.usedDebugHooks);

    // Cleared so that the scroll change has to set the mark itself; otherwise the editor's tap
    // would already satisfy the check.
    run.usedDebugHooks = false;
    UIItemShopCellView& cell = R(Shop().arrCellViews[1]);
    // Names the same cell as the one taken from the window above, so the change applies to the
    // offer that holds the shop's scroll.
    Models().uiItemShop.scrollCell = 1;
    ASSERT_TRUE(cell.ChangeScroll(2010));
    EXPECT_TRUE(run.usedDebugHooks);
    EXPECT_EQ(Models().uiItemShop.scroll->Id(), 2010) << "the scroll the shop reserves is the new one";
    EXPECT_EQ(R(cell.scrollIcon).spriteName(), "skill_2010");
}

TEST_F(PopupWindowsTest, WithoutTheHooksTheShopHasNoDeveloperTools) {
    // Must come before the scene is built, so the windows are created with development mode
    // already off. It lasts to the end of the test body, and the old setting is back before
    // TearDown.
    DevBuildOff off;
    OpenWithWindows(true);
    windows->Open(ePopupType::ITEM_SHOP);
    Slide();
    EXPECT_FALSE(Shown(Shop().btnEditor));
    // Gives the scroll to the very cell being asked, as in the test above, so a refusal comes from
    // the missing hooks and not from a mismatched cell.
    Models().uiItemShop.scrollCell = 0;
    EXPECT_FALSE(R(Shop().arrCellViews[0]).ChangeScroll(2010));
    EXPECT_FALSE(GameManager::Instance().GetDungeonInfo()->usedDebugHooks);
}

} // namespace
} // namespace morvane::test
