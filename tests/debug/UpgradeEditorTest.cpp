/*
 * Works the shop's upgrade editor by its buttons, and then the upgrade history popup. OpenShop
 * starts a run with three offers on sale, Choose opens the editor and taps a kind, and add, modify
 * or remove then acts on the offer that is selected in the shop. Each of these buttons closes the
 * editor, so every further action goes through Choose again. The effect is read from the offer's
 * item with LevelOn, and from the text shown on its cell.
 */
#include "DebugPopupsFixture.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/ItemEnums.h"
#include "hero/items/IItem.h"
#include "hero/upgrades/Upgrade.h"

namespace morvane::test {
namespace {

class UpgradeEditorTest : public DebugPopupsTest {
protected:
    UIDebugItemShopUpgradeEditor& Editor() { return R(Tools().shopUpgradeEditor); }
    // A new run: its hero wears the items the offers are made from.
    void OpenShop() {
        OpenWithWindows(true);
        windows->Open(ePopupType::ITEM_SHOP);
        Slide();
        // An ASSERT leaves only this helper, not the test that called it; the test goes on with
        // the failure recorded.
        ASSERT_EQ(Models().uiItemShop.arrCellViews.size(), 3u);
    }
    UIDebugItemShopUpgradeCellView& Kind(eUpgradeType kind) {
        for (const auto& cell : Editor().cellViews)
            if (R(cell).upgradeType == kind)
                return R(cell);
        // The function returns a reference and has no empty value to give back; the exception
        // fails the test at once.
        throw std::runtime_error("no such kind");
    }
    // An offer chosen, its lucky-dice note hidden, the editor opened and the kind tapped.
    void Choose(eUpgradeType kind) {
        // The offer itself comes from the caller, who selects it in the shop beforehand; without
        // that the buttons have nothing to act on.
        Click(Shop().btnEditor);
        ASSERT_TRUE(Editor().IsOpen());
        // None opens the editor without choosing a kind, for the cases that need no selection.
        if (kind != eUpgradeType::None)
            Click(Kind(kind).btn);
    }
    // A kind the item does not carry counts as level 0, so levels before and after can be compared
    // whether or not it was there at first.
    int LevelOn(const IItem& item, eUpgradeType kind) {
        auto upgrade = item.FindUpgradeByID(int(kind));
        return upgrade ? upgrade->Level() : 0;
    }
    // White marks the selected kind. Only red is compared, which is enough as long as the
    // unselected colour has less than full red.
    static bool White(const UIDebugItemShopUpgradeCellView& cell) { return R(cell._image).color().r == 1.0f; }
};

// Every kind carries its fixed label; a tap selects it alone and reports its number.
TEST_F(UpgradeEditorTest, EachKindShowsItsLabelAndATapSelectsItAlone) {
    OpenShop();
    struct Case {
        eUpgradeType kind;
        const char* label;
    };
    const Case kCases[] = {
        {eUpgradeType::ArmorPiercing, "관통력"},
        {eUpgradeType::MaximumDefense, "최대방어력"},
        {eUpgradeType::BasicAttackPower, "기본공격력"},
        {eUpgradeType::EnemyAttackReduction, "적공격력감소"},
        {eUpgradeType::Dexterity, "손재주(민첩)"},
        {eUpgradeType::GoldPerCoin, "골드획득량증가"},
        {eUpgradeType::Luck, "운"},
        {eUpgradeType::Strength, "힘"},
        {eUpgradeType::UpgradePerShield, "업그레이드증가"},
        {eUpgradeType::Vitality, "활력"},
        {eUpgradeType::ExperienceGainIncrease, "경험치획득량증가"},
        {eUpgradeType::Durability, "내구도"},
        {eUpgradeType::AttackingGivesHealth, "공격시체력회복"},
        {eUpgradeType::Poison3Turns, "독공격력"},
        {eUpgradeType::LifeRecovery, "생명력회복"},
        {eUpgradeType::ArmorRepair, "방어구수리"},
        {eUpgradeType::DamageReflection, "피해반사"},
        {eUpgradeType::WeaponDamage, "무기공격력"},
        {eUpgradeType::ReduceCooldown, "재사용 대기시간 감소"},
    };
    // Ties the table to the editor: a kind added there needs a row here as well.
    ASSERT_EQ(Editor().cellViews.size(), std::size(kCases));
    Choose(eUpgradeType::None);
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.kind));
        UIDebugItemShopUpgradeCellView& cell = Kind(c.kind);
        EXPECT_EQ(R(cell.text).text(), c.label);
        Click(cell.btn);
        EXPECT_EQ(Editor().selectedUpgradeType, c.kind);
        // Compared by address, so exactly the tapped cell may be white and the one tapped before
        // must have lost it.
        for (const auto& other : Editor().cellViews)
            EXPECT_EQ(White(R(other)), &R(other) == &cell);
    }
    Click(Editor().btnClose);
    EXPECT_FALSE(Editor().IsOpen());
    EXPECT_EQ(Editor().selectedUpgradeType, eUpgradeType::None);
    // The last kind tapped in the loop, hence the one that would still be white if closing did not
    // clear the selection.
    EXPECT_FALSE(White(Kind(eUpgradeType::ReduceCooldown)));
}

// Add puts one new upgrade on the chosen offer (not without a kind or an offer, not twice),
// modify swaps it for another kind, remove takes it back; each closes the editor.
TEST_F(UpgradeEditorTest, AddModifyAndRemoveActOnTheChosenOfferOnly) {
    OpenShop();
    // Noted for all offers before the first add, which happens with none selected and so must
    // change none of them.
    std::vector<size_t> counts;
    for (const auto& offer : Models().uiItemShop.arrCellViews)
        counts.push_back(offer->GetUpgrades().size());
    Choose(eUpgradeType::Luck);
    Click(Editor().btnAdd);
    EXPECT_FALSE(Editor().IsOpen());
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(Models().uiItemShop.arrCellViews[i]->GetUpgrades().size(), counts[i]) << "no offer chosen";

    Shop().SelectCellView(0);
    ASSERT_EQ(Models().uiItemShop.selectedCell, 0);
    UIItemShopCellView& cell = R(Shop().arrCellViews[0]);
    cell.HideUpgrade();
    // The same item is read to the end of the test, so the edits have to change it in place.
    IItem& item = *Models().uiItemShop.selectedItem;
    // A fresh offer may already carry these kinds, so the checks below compare with the levels
    // found here and not with fixed numbers.
    const int luck = LevelOn(item, eUpgradeType::Luck), strength = LevelOn(item, eUpgradeType::Strength);
    const size_t count = item.GetUpgrades().size();

    Choose(eUpgradeType::None);
    Click(Editor().btnAdd);
    EXPECT_EQ(item.GetUpgrades().size(), count) << "no kind, nothing added";

    Choose(eUpgradeType::Luck);
    Click(Editor().btnAdd);
    EXPECT_EQ(LevelOn(item, eUpgradeType::Luck), luck + 1);
    EXPECT_TRUE(Shown(cell.newUpgradeText));
    // The second add is refused although the kind is chosen: the level stays at luck + 1 and does
    // not reach luck + 2.
    Choose(eUpgradeType::Luck);
    Click(Editor().btnAdd);
    EXPECT_EQ(LevelOn(item, eUpgradeType::Luck), luck + 1) << "one added upgrade per offer";

    Choose(eUpgradeType::Strength);
    Click(Editor().btnModify);
    // The swap takes the added Luck level away and leaves any the item had of its own.
    EXPECT_EQ(LevelOn(item, eUpgradeType::Luck), luck);
    EXPECT_EQ(LevelOn(item, eUpgradeType::Strength), strength + 1);

    // Remove needs no kind: it takes back the added upgrade, by now Strength, whatever is
    // selected.
    Choose(eUpgradeType::None);
    Click(Editor().btnRemove);
    EXPECT_FALSE(Editor().IsOpen());
    EXPECT_EQ(LevelOn(item, eUpgradeType::Strength), strength);
    EXPECT_EQ(item.GetUpgrades().size(), count);
    EXPECT_FALSE(Shown(cell.newUpgradeText));
    EXPECT_TRUE(Run().usedDebugHooks);
    EXPECT_EQ(TimeScale(), 0.0f) << "the shop keeps the game paused";
}

// Twenty fresh rows at each opening; a second opening keeps them.
TEST_F(UpgradeEditorTest, TheHistoryMakesTwentyRowsPerOpening) {
    OpenShop();
    UIDebugPopupUpgradeHistory& history = R(Tools().uiDebugPopupUpgradeHistory);
    history.Open();
    EXPECT_EQ(history.RowCount(), UIDebugPopupUpgradeHistory::kRows);
    // Remembered to tell kept rows from rebuilt ones, since the count is the same for both.
    // Closing drops the rows, so it is not used after that.
    platform::Object* first = R(history.content).children().front();
    history.Open();
    EXPECT_EQ(history.RowCount(), UIDebugPopupUpgradeHistory::kRows);
    EXPECT_EQ(R(history.content).children().front(), first);
    Click(history.btnOK);
    EXPECT_FALSE(history.IsOpen());
    EXPECT_EQ(history.RowCount(), 0);
    history.Open();
    EXPECT_EQ(history.RowCount(), UIDebugPopupUpgradeHistory::kRows);
    auto* row = R(history.content).children().back()->getComponent<UIDebugPopupUpgradeHistoryCellView>();
    ASSERT_NE(row, nullptr);
    // The amount is written without trailing zeros: 2.5f reads "2.5".
    row->Init(3, "weapon", "Luck", 2.5f);
    EXPECT_EQ(R(row->whenText).text(), "3");
    EXPECT_EQ(R(row->howText).text(), "2.5");
}

} // namespace
} // namespace morvane::test
