/*
 * Drives the debug popups that replace a block or choose the waiting special enemy, by tapping
 * cells and buttons as a player would. A test continues a run on a fixed board, opens a popup
 * through Tools(), picks a row and confirms, then compares the live block with the cell in the
 * saved file. The popups keep their choice between openings, and conversions use up a toggle in
 * GameManager, so the order of openings and taps matters.
 */
#include "DebugPopupsFixture.h"
#include "board/Block.h"
#include "enemies/EnemyBlock.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/ContentIds.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "platform/SavedFile.h"

namespace morvane::test {
namespace {

// The last string is row 0, so kRow and kCol point at the fifth letter of "pppccc".
const std::array<std::string, 6> kBoard = {"wwwwww", "wwwwww", "wwwwww", "wwwwww", "pppppp", "pppccc"};
constexpr int kRow = 0, kCol = 4; // a coin of the bottom row
using Kind = UIDebugPopupChangeToOtherCellView::eChangeBlockType;

class BlockPopupsTest : public DebugPopupsTest {
protected:
    void Open() { ContinueWithWindows(kBoard); }
    UIDebugPopupChangeToOther& ToOther() { return R(Tools().uiDebugPopupChangeToOther); }
    UIDebugPopupChangeToSpecial& ToSpecial() { return R(Tools().uiDebugPopupChangeToSpecial); }
    UIDebugPopupChangeWaitingSpecialEnemy& Waiting() {
        return R(Tools().uiDebugPopupChangeWaitingSpecialEnemy);
    }
    // Returns at the first match; reaching the end of the loop means the popup has no such cell,
    // and the test fails there instead of confirming with no kind.
    void TapKind(Kind kind) {
        for (const auto& cell : ToOther().cellviews)
            if (R(cell).changeBlockType == kind)
                return Click(R(cell).btn);
        FAIL() << "no cell for kind " << int(kind);
    }
    // A template, so that one helper serves both special enemy popups; rows are found by enemy id,
    // not by position.
    template <class Popup> void TapRow(Popup& popup, int id) {
        for (const auto& row : popup.cellviews)
            if (R(row).id == id)
                return Click(R(row).btn);
        FAIL() << "no row for " << id;
    }
    // The cell as game_info.json holds it now.
    std::shared_ptr<BlockInfo> SavedCell(int row, int col) {
        GameInfo saved;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A failed read
        // is reported and the function goes on.
        EXPECT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, saved),
                  platform::SavedFile::Read::Parsed);
        // Null when the file holds no dungeon, so callers check the pointer before using it.
        return saved.dungeonInfo ? saved.dungeonInfo->boardInfos[size_t(row)][size_t(col)] : nullptr;
    }
};

// Every kind through the popup on one cell: the block it leaves, and the run saved with it.
TEST_F(BlockPopupsTest, EveryKindConvertsTheBlockAndSavesTheRun) {
    Open();
    struct Case {
        Kind kind;
        eBlockType type;
        int subtype; // the weapon or potion type, -1 where none applies
        bool lockdown;
    };
    const int sword = int(eWeaponType::sword), arrow = int(eWeaponType::arrow),
              magic = int(eWeaponType::magic_sword);
    // Several kinds end in the same block type: arrow and magic_sword are swords told apart by
    // weapon type, and the potions differ by potion type. Pumpkin is the one kind here that brings
    // the Lockdown debuff.
    const Case kCases[] = {
        {Kind::sword, eBlockType::sword, sword, false},
        {Kind::coin, eBlockType::coin, -1, false},
        {Kind::potion, eBlockType::potion, int(ePotionType::Health), false},
        {Kind::shield, eBlockType::shield, -1, false},
        {Kind::arrow, eBlockType::sword, arrow, false},
        {Kind::broken_sword, eBlockType::sword, sword, false},
        {Kind::chain, eBlockType::chain, -1, false},
        {Kind::broken_shield, eBlockType::shield, -1, false},
        {Kind::acidic_potion, eBlockType::potion, int(ePotionType::Acidic), false},
        {Kind::explosion_potion, eBlockType::potion, int(ePotionType::Explosive), false},
        {Kind::magic_sword, eBlockType::sword, magic, false},
        {Kind::mana_potion, eBlockType::potion, int(ePotionType::Mana), false},
        {Kind::pumpkin, eBlockType::pumpkin, -1, true},
        {Kind::enemy, eBlockType::enemy, -1, false},
        {Kind::trophy, eBlockType::trophy, -1, false},
    };
    // All cases use one cell, so each conversion starts from the block the previous one left, the
    // enemy from a pumpkin for instance. This also shows that Lockdown goes away with the pumpkin.
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.kind));
        // Set in every round because the confirm clears it, as checked below.
        GameManager::Instance().useChangeBlockToggle2 = true;
        Tools().OpenChangeToOther(ViewAt(kRow, kCol));
        ASSERT_TRUE(ToOther().IsOpen());
        TapKind(c.kind);
        Click(ToOther().btnOk);
        EXPECT_FALSE(ToOther().IsOpen());
        EXPECT_FALSE(GameManager::Instance().useChangeBlockToggle2)
            << "every conversion needs the toggle again";
        step();
        // Looked up again after the step, so that the checks see the block now in the cell.
        BlockBehaviour& block = ViewAt(kRow, kCol);
        EXPECT_EQ(block.BlockType(), c.type);
        if (c.type == eBlockType::sword) {
            EXPECT_EQ(int(block.GetSwordBlock()->GetWeaponType()), c.subtype);
        }
        if (c.type == eBlockType::potion) {
            EXPECT_EQ(int(block.GetPotionBlock()->GetPotionType()), c.subtype);
        }
        EXPECT_EQ(block.HasDebuff(eDebuff::Lockdown), c.lockdown);
        if (c.kind == Kind::enemy) {
            EXPECT_EQ(block.GetEnemyBlock()->GetEnemyType(), eEnemyType::Regular);
        }
        // Read from the file, so a conversion that changed the live block without saving the run
        // would fail here.
        std::shared_ptr<BlockInfo> saved = SavedCell(kRow, kCol);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->blockType, int(c.type));
    }
    EXPECT_TRUE(Run().usedDebugHooks);
    EXPECT_EQ(TimeScale(), GameManager::timeScale);
}

// A trophy for a class at its last level leaves the block; confirming with no kind only closes,
// and a kind chosen before is kept for the next opening.
TEST_F(BlockPopupsTest, ATrophyWithNothingToLevelAndAConfirmWithoutAKindLeaveTheBlock) {
    Open();
    // The level is set both in the unlocked class record and in the hero's own class info, so that
    // the two agree that nothing is left to level.
    GameManager::Instance().GetUnlockedClassInfo(eClassType::Ranger)->level = 10;
    Hero().characterInfo->classInfo->level = 10;
    // The confirm without a kind has to come first: once trophy has been tapped the popup
    // remembers it, and no later opening would be without a kind.
    Tools().OpenChangeToOther(ViewAt(kRow, kCol));
    Click(ToOther().btnOk);
    EXPECT_FALSE(ToOther().IsOpen());
    EXPECT_EQ(ViewAt(kRow, kCol).BlockType(), eBlockType::coin);
    Tools().OpenChangeToOther(ViewAt(kRow, kCol));
    TapKind(Kind::trophy);
    Click(ToOther().btnOk);
    step();
    EXPECT_EQ(ViewAt(kRow, kCol).BlockType(), eBlockType::coin);
    EXPECT_EQ(SavedCell(kRow, kCol)->blockType, int(eBlockType::coin));
}

// A regular enemy becomes the chosen special one; without a choice the confirm does nothing.
TEST_F(BlockPopupsTest, ChangeToSpecialNeedsARowThenConvertsAndSaves) {
    Open();
    // The cell starts as a coin, so it is first turned into a regular enemy for the second popup
    // to work on.
    Tools().OpenChangeToOther(ViewAt(kRow, kCol));
    TapKind(Kind::enemy);
    Click(ToOther().btnOk);
    step();
    Tools().OpenChangeToSpecial(ViewAt(kRow, kCol));
    ASSERT_TRUE(ToSpecial().IsOpen());
    EXPECT_FALSE(Shown(ToSpecial().btnOK)) << "hidden until a row is chosen";
    // Calls Close() directly because the OK button is still hidden and cannot be clicked. With no
    // row chosen the popup stays open.
    ToSpecial().Close();
    EXPECT_TRUE(ToSpecial().IsOpen());
    TapRow(ToSpecial(), int(eEnemyType::Spiked));
    EXPECT_TRUE(Shown(ToSpecial().btnOK));
    Click(ToSpecial().btnOK);
    EXPECT_FALSE(ToSpecial().IsOpen());
    step();
    EXPECT_EQ(ViewAt(kRow, kCol).GetEnemyBlock()->GetEnemyType(), eEnemyType::Spiked);
    // The enemy's id belongs to EnemyBlockInfo, so the saved record is cast first; a record of
    // another class would give null.
    auto saved = std::dynamic_pointer_cast<EnemyBlockInfo>(SavedCell(kRow, kCol));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, int(eEnemyType::Spiked));
}

// Each tap on a row makes that kind the waiting one. The row of the hero race's mortal enemy
// (an Elf's: Poisonous) is red with its effect line in the other red, every other row white; the
// change-to-special list puts the name into the description.
TEST_F(BlockPopupsTest, TheWaitingEnemyFollowsEveryTapAndTheMortalEnemyRowIsRed) {
    const std::string poisonous = std::to_string(int(eEnemyType::Poisonous));
    // The text is cut into pieces so that the enemy's number can be put into the keys. It is
    // loaded before Open(), as the row texts are compared below without either popup having been
    // opened.
    LocalizationManager::Instance().LoadLocalizationDataFromText(
        R"([{"id":"special_enemy_name_101","en":"Spiked"},{"id":"special_enemy_desc_101","en":"{0} hurts"},)"
        R"({"id":"special_enemy_name_)" +
        poisonous +
        R"(","en":"Poisonous"},)"
        R"({"id":"special_enemy_desc_)" +
        poisonous +
        R"(","en":"{0} poisons"},)"
        R"({"id":"mortal_enemy_effect_101","en":"Elves fear it"}])");
    Open();
    // 101 is the race here and picks the text mortal_enemy_effect_101. The 101 in the cases below
    // is an enemy id, Spiked, whose row gets no such line.
    ASSERT_EQ(Hero().GetRaceType(), eRaceType(101));
    struct Case {
        UIDebugPopupSpecialEnemyList* list;
        int id;
        const char *name, *desc;
    };
    // The waiting list leaves {0} as it is, while the change-to-special list fills in the name. In
    // the red rows the colour tag wraps the name and the effect line, but not the description
    // itself.
    const Case kCases[] = {
        {&Waiting(), 101, "<color=#FFFFFF>Spiked</color>", "<color=#FFFFFF>{0} hurts</color>"},
        {&ToSpecial(), 101, "<color=#FFFFFF>Spiked</color>", "<color=#FFFFFF>Spiked hurts</color>"},
        {&Waiting(), int(eEnemyType::Poisonous), "<color=#FF2828>Poisonous</color>",
         "{0} poisons\n<color=#FF2400>Elves fear it</color>"},
        {&ToSpecial(), int(eEnemyType::Poisonous), "<color=#FF2828>Poisonous</color>",
         "Poisonous poisons\n<color=#FF2400>Elves fear it</color>"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.list == &Waiting() ? " waiting" : " to special"));
        const UIDebugPopupSpecialEnemyCellView* found = nullptr;
        for (const auto& row : c.list->cellviews)
            if (R(row).id == c.id)
                found = &R(row);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(R(found->nameText).text(), c.name);
        EXPECT_EQ(R(found->descText).text(), c.desc);
    }
    // Both ends of the range count, hence the + 1: one row for each special kind.
    EXPECT_EQ(Waiting().cellviews.size(), size_t(content::kLastSpecialKind - content::kFirstSpecialKind + 1));

    Tools().OpenChangeWaitingSpecialEnemy();
    Waiting().Close();
    EXPECT_TRUE(Waiting().IsOpen()) << "no row chosen yet";
    // No confirm between the taps: each one must replace the waiting enemy in the run at once, the
    // second and third over an earlier choice.
    for (eEnemyType kind : {eEnemyType::Acidic, eEnemyType::Spiked, eEnemyType::MeatShield}) {
        TapRow(Waiting(), int(kind));
        ASSERT_TRUE(Run().waitingSpecialEnemyInfo);
        EXPECT_EQ(Run().waitingSpecialEnemyInfo->id, int(kind));
    }
    Click(Waiting().btnOK);
    EXPECT_FALSE(Waiting().IsOpen());
    // Closing gives the game its normal speed back.
    EXPECT_EQ(TimeScale(), GameManager::timeScale);
    EXPECT_TRUE(Run().usedDebugHooks);
}

} // namespace
} // namespace morvane::test
