/*
 * Checks that a run's board survives being saved and rebuilt. A board laid out from letter
 * pictures goes through SaveGame() into game_info.json, is parsed back into a GameInfo, handed to
 * GameManager and built again by CreateBoardFromGameInfo(); other tests skip the file and put
 * damaged rows straight into the run record. The state sits in singletons (GameManager,
 * TurnManager, BlockTypeSelector), so the old children must be destroyed and a step run before a
 * rebuild, and the selector must be initialised before it wherever its count is checked. The last
 * tests cover refused saves and what Reset() clears.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/BlockTypeSelector.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/FormulaManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/Object.h"
#include "platform/Storage.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane::test {
namespace {

class SaveBoardTest : public BoardWorld {
protected:
    // The saved game as the next visit reads it back from game_info.json.
    void SaveAndReload() {
        // SaveGame() writes the board as well as the rest of the run, so no separate SaveBoard()
        // call is needed before the file is read.
        GameManager::Instance().SaveGame();
        auto text = platform::Storage::Instance().ReadAllText("game_info.json");
        // A failed ASSERT leaves this helper alone, not the calling test. It stands before value()
        // so that a failed read is not unpacked.
        ASSERT_TRUE(text.ok());
        ReloadFrom(text.value());
    }
    // Takes the text as a parameter so that a test can edit it before the reload; the stored file
    // is not touched.
    void ReloadFrom(const std::string& text) {
        auto read = GameInfo::FromJson(text);
        ASSERT_TRUE(read.hasValue()) << read.error();
        // The parsed run has to be in place before the board is built, because
        // CreateBoardFromGameInfo() takes no argument and works from the current game info.
        GameManager::Instance().UpdateGameInfo(std::make_shared<GameInfo>(read.value()));
        // The views of the old board go first, and a step runs before the new ones are made, so
        // that the checks afterwards look at rebuilt blocks.
        container->destroyChildren();
        step();
        // Init() starts the selector's count again; without it, blocks counted before the reload
        // would be added to those of the rebuilt board.
        BlockTypeSelector::Instance().Init(eDifficulty::Normal);
        board().CreateBoardFromGameInfo();
        ExpectInvariant();
    }
};

TEST_F(SaveBoardTest, ASavedBoardComesBackWithItsKindsRecordsAndEffects) {
    TurnManager::Instance().SetTurnCount(7);
    // The first string is the top row, number 5, and the last is row 0. So At(5, 3) is the fourth
    // letter of "cwwpps", a potion, and At(1, 5) is the last letter of "scccce", an enemy.
    const std::array<std::string, 6> picture = {"cwwpps", "Eccech", "tkdccc", "cccccc", "scccce", "cccccc"};
    MakeBoard(picture);
    At(5, 3).GetPotionBlock()->SetPotionType(ePotionType::Acidic);
    At(5, 1).GetSwordBlock()->SetWeaponType(eWeaponType::magic_sword);
    At(5, 2).GetSwordBlock()->SetWeaponType(eWeaponType::arrow);
    // The effects are put into the records alone, not applied to the live blocks, so the effects
    // found after the reload must have been built from the saved records.
    At(0, 0).block->blockInfo->debuffInfos.push_back(std::make_shared<DebuffInfo>(eDebuff::Poison, 1, 2));
    At(0, 0).block->blockInfo->buffInfos.push_back(std::make_shared<BuffInfo>(eBuff::BoostGold, 3));
    At(1, 0).block->blockInfo->debuffInfos.push_back(std::make_shared<DebuffInfo>(eDebuff::Freeze, 2));
    auto enemy = std::static_pointer_cast<EnemyBlockInfo>(At(1, 5).block->blockInfo);
    enemy->damage = 4;
    enemy->armor = 2;
    enemy->health = 6;
    // A negative seed shows that the sign survives the trip through the text.
    enemy->durabilitySeed = -12345;
    enemy->armorDurability = enemy->armorPiercing = 999; // the rebuild recomputes both
    // The picture holds one special enemy, 'E'. Starting from 3 makes a wrongly counted return
    // visible as 4.
    SavedRun().specialEnemyAppearence = 3;

    SaveAndReload();

    EXPECT_EQ(Picture(), picture);
    // The picture shows just the letter of each cell, so weapon and potion types, and the sprites
    // that follow from them, are checked one by one.
    EXPECT_EQ(At(5, 3).GetPotionBlock()->GetPotionType(), ePotionType::Acidic);
    EXPECT_EQ(At(5, 3).sr.get()->spriteName(), "acidic_potion");
    EXPECT_EQ(At(5, 1).GetSwordBlock()->GetWeaponType(), eWeaponType::magic_sword);
    EXPECT_EQ(At(5, 1).sr.get()->spriteName(), "magic_sword");
    EXPECT_EQ(At(5, 2).sr.get()->spriteName(), "arrow");
    auto back = std::static_pointer_cast<EnemyBlockInfo>(At(1, 5).block->blockInfo);
    EXPECT_EQ(back->damage, 4);
    EXPECT_EQ(back->armor, 2);
    EXPECT_EQ(back->health, 6);
    EXPECT_EQ(back->durabilitySeed, -12345);
    // The 999 set before the save must be gone: both values come from the formulas for turn 7 and
    // Easy. The Normal passed in ReloadFrom() goes to the selector and plays no part here.
    EXPECT_EQ(back->armorDurability,
              FormulaManager::Instance().EnemyArmorDurabilityFormula(7, int(eDifficulty::Easy)));
    EXPECT_EQ(back->armorPiercing,
              FormulaManager::Instance().EnemyArmorPiercingFormula(7, int(eDifficulty::Easy)));
    EXPECT_EQ(back->state, int(eEnemyState::stand_by));

    ASSERT_EQ(At(0, 0).debuffs.size(), 1u);
    EXPECT_EQ(At(0, 0).debuffs[0]->DebuffType(), eDebuff::Poison);
    // Compares pointers, not contents: the live effect and the block's record must share one
    // DebuffInfo, so that a change to either is a change to both.
    EXPECT_EQ(At(0, 0).debuffs[0]->info, At(0, 0).block->blockInfo->debuffInfos[0])
        << "the effect holds its saved record";
    ASSERT_EQ(At(0, 0).buffs.size(), 1u);
    EXPECT_EQ(At(0, 0).buffs[0]->BuffType(), eBuff::BoostGold);
    ASSERT_EQ(At(1, 0).debuffs.size(), 1u);
    EXPECT_TRUE(At(1, 0).HasDebuff(eDebuff::Freeze));
    EXPECT_TRUE(At(3, 0).fxTrophyGo.get()->activeSelf()) << "a rebuilt trophy glows";

    // The special enemy is listed again without counting another appearance.
    ASSERT_EQ(registry->restored.size(), 1u);
    // The 'E' opens the second string, which is row 4, hence At(4, 0).
    EXPECT_EQ(registry->restored[0]->GetBehaviour(), &At(4, 0));
    EXPECT_TRUE(registry->listed.empty());
    EXPECT_EQ(SavedRun().specialEnemyAppearence, 3);

    // The selector counted the saved swords, shields, coins, potions and enemies only.
    EXPECT_EQ(BlockTypeSelector::Instance().GetTotalBlocksGenerated(), 32);
}

TEST_F(SaveBoardTest, EveryContinueKeepsTheAppearanceCount) {
    MakeBoard({"cccccc", "Eccccc", "cccccE", "cccccc", "cccccc", "cccccc"});
    SavedRun().specialEnemyAppearence = 5;
    // Each visit saves what the one before rebuilt, so an appearance counted by mistake would
    // build up from round to round.
    for (int visit = 0; visit < 3; ++visit) {
        // Emptied before each reload so that the 2 expected below are this visit's own, one for
        // each 'E'.
        registry->restored.clear();
        SaveAndReload();
        EXPECT_EQ(registry->restored.size(), 2u);
        EXPECT_EQ(SavedRun().specialEnemyAppearence, 5);
    }
}

TEST_F(SaveBoardTest, TheSavedRowsAreTheLiveRecords) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "pccccc"});
    board().SaveBoard();
    // The type changes after SaveBoard(). As the saved row holds the same shared_ptr as the block,
    // the change reaches the run record without the board being saved again here.
    At(0, 0).GetPotionBlock()->SetPotionType(ePotionType::Mana);
    EXPECT_EQ(SavedRun().boardInfos[0][0], At(0, 0).block->blockInfo);
    GameManager::Instance().SaveGameInfo();
    auto text = platform::Storage::Instance().ReadAllText("game_info.json");
    ASSERT_TRUE(text.ok());
    auto read = GameInfo::FromJson(text.value());
    ASSERT_TRUE(read.hasValue());
    // The cast gives null if the record was read back as another class, so the check below covers
    // the class before the type is looked at.
    auto potion = std::dynamic_pointer_cast<PotionBlockInfo>(read.value().dungeonInfo->boardInfos[0][0]);
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->potionType, ePotionType::Mana);
}

TEST_F(SaveBoardTest, SavingDuringGameOverLeavesTheRunAlone) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    // The empty rows and the 42 put the run record at odds with the live board, so anything
    // SaveBoard() wrote in spite of the game being over would show.
    SavedRun().boardInfos.clear();
    SavedRun().turnCount = 42;
    GameManager::Instance().isGameOver = true;
    board().SaveBoard();
    EXPECT_TRUE(SavedRun().boardInfos.empty());
    EXPECT_EQ(SavedRun().turnCount, 42);
}

// A saved file may be damaged or edited by hand: a bad cell is reported and a fresh block of
// its kind takes its place, and the rest of the board comes back as it was.
TEST_F(SaveBoardTest, DamagedCellsAreReportedAndReplaced) {
    // The damage functions capture nothing, so they fit a plain function pointer, whose parameter
    // type settles what auto& stands for.
    struct Case {
        const char* name;
        void (*damage)(std::vector<std::vector<std::shared_ptr<BlockInfo>>>&);
        char expect; // the letter the cell shows afterwards; '?' any kind but the damaged one
    };
    // In all but the missing row, the damage hits cell (2,3), a coin. A mismatch between class and
    // kind is settled by blockType: the sword record marked coin returns as 'c', the coin record
    // marked enemy as 'e'. A bad position, such as row 9 or column -4, costs the cell nothing of
    // its kind. Dropping three cells leaves row 2 with columns 0 to 2, so column 3 is gone.
    const Case cases[] = {
        {"unknown kind", [](auto& rows) { rows[2][3]->blockType = 42; }, '?'},
        {"no kind", [](auto& rows) { rows[2][3]->blockType = -1; }, '?'},
        {"a sword record in a coin cell",
         [](auto& rows) {
             // Row and column are set correctly so that the record's class is its one defect.
             auto sword = std::make_shared<SwordBlockInfo>();
             sword->row = 2, sword->col = 3, sword->blockType = int(eBlockType::coin);
             rows[2][3] = sword;
         },
         'c'},
        {"a coin record in an enemy cell", [](auto& rows) { rows[2][3]->blockType = int(eBlockType::enemy); },
         'e'},
        {"off the board", [](auto& rows) { rows[2][3]->row = 9; }, 'c'},
        {"negative column", [](auto& rows) { rows[2][3]->col = -4; }, 'c'},
        {"a missing cell", [](auto& rows) { rows[2].pop_back(), rows[2].pop_back(), rows[2].pop_back(); },
         '?'},
        {"a missing row", [](auto& rows) { rows.pop_back(); }, '?'},
        {"an empty record", [](auto& rows) { rows[2][3] = nullptr; }, '?'},
    };
    expectError("Saved board");
    TurnManager::Instance().SetTurnCount(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New records for each case, so that damage from one round does not reach the next.
        auto rows = Records({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
        c.damage(rows);
        SavedRun().boardInfos = rows;
        container->destroyChildren();
        step();
        ASSERT_NO_THROW(board().CreateBoardFromGameInfo());
        ExpectInvariant();
        EXPECT_TRUE(board().ValidateBoard());
        BlockBehaviour& cell = At(2, 3);
        // Where '?' is given, the new kind is not fixed in advance, so the letter is skipped and
        // the cell just has to hold some block.
        if (c.expect != '?') {
            EXPECT_EQ(LetterOf(cell), c.expect);
        }
        EXPECT_NE(cell.BlockType(), eBlockType::none);
        EXPECT_EQ(At(0, 0).BlockType(), eBlockType::coin) << "the sound cells are kept";
    }
}

// The selector counts each rebuilt cell once, a cell whose kind is drawn anew included.
TEST_F(SaveBoardTest, EachRebuiltCellIsCountedOnceByTheSelector) {
    struct Case {
        const char* name;
        void (*damage)(std::vector<std::vector<std::shared_ptr<BlockInfo>>>&);
    };
    const Case cases[] = {
        {"a sound board", [](auto&) {}},
        {"an unknown kind", [](auto& rows) { rows[2][3]->blockType = 42; }},
        {"an empty record", [](auto& rows) { rows[2][3] = nullptr; }},
        {"a sword record in a coin cell",
         [](auto& rows) {
             auto sword = std::make_shared<SwordBlockInfo>();
             sword->row = 2, sword->col = 3, sword->blockType = int(eBlockType::coin);
             rows[2][3] = sword;
         }},
    };
    allowError("Saved board");
    TurnManager::Instance().SetTurnCount(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = Records({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
        c.damage(rows);
        SavedRun().boardInfos = rows;
        container->destroyChildren();
        step();
        // The selector outlives the loop round. Without this the second case would start from the
        // first one's 36.
        BlockTypeSelector::Instance().Init(eDifficulty::Normal);
        board().CreateBoardFromGameInfo();
        // One count for each of the 6 x 6 cells. Counting the damaged cell both when it is read
        // and when it is replaced would give 37.
        EXPECT_EQ(BlockTypeSelector::Instance().GetTotalBlocksGenerated(), 36);
    }
}

// A board with an empty visible cell cannot be saved: the save fails as a save does, the run
// record keeps its last board, and the callers that save at a turn's start go on.
TEST_F(SaveBoardTest, ABoardWithAnEmptyCellIsNotSavedAndTheFailureIsASaveFailure) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    board().SaveBoard();
    // A copy, not a reference, so that it keeps the rows as they were. Its elements are shared
    // pointers, so the later comparison asks for the very same records.
    const auto saved = SavedRun().boardInfos;
    board().RemoveBlock(2, 3);
    expectError("SaveBoard: cell (2,3) is empty");
    EXPECT_THROW(board().SaveBoard(), SaveFileError);
    // The failed save must not leave a half-filled board behind: the rows are still those of the
    // first SaveBoard().
    EXPECT_EQ(SavedRun().boardInfos, saved);
    // The same exception type comes out of the whole-game save, so a caller can handle both in one
    // place.
    EXPECT_THROW(GameManager::Instance().SaveGame(), SaveFileError);
}

TEST_F(SaveBoardTest, AHandEditedFileWithAMismatchedRecordTypeStillContinues) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    GameManager::Instance().SaveGame();
    std::string text = platform::Storage::Instance().ReadAllText("game_info.json").value();
    const std::string coin = "\"CoinBlockInfo, ";
    // find() gives the first match, so one record's type name is changed and the other coins keep
    // theirs.
    const size_t at = text.find(coin);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, coin.size(), "\"ShieldBlockInfo, ");
    expectError("wrong class");
    ReloadFrom(text);
    EXPECT_EQ(At(0, 0).BlockType(), eBlockType::coin);
    // The kind alone would not show the repair: the record behind the cell must be a CoinBlockInfo
    // again, not the ShieldBlockInfo named in the text.
    EXPECT_NE(std::dynamic_pointer_cast<CoinBlockInfo>(At(0, 0).block->blockInfo), nullptr);
}

TEST_F(SaveBoardTest, TheGameStateSavesAndResetsThroughTheBoard) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    // Emptied first, so that the six rows found afterwards must come from SaveGame() itself.
    SavedRun().boardInfos.clear();
    GameManager::Instance().SaveGame();
    EXPECT_EQ(SavedRun().boardInfos.size(), 6u);
    board().AddList(At(0, 0));
    // The mover count is static, shared by all boards, so a value left over here would outlast
    // this one if Reset() did not clear it.
    Board::SetMoverCount(2);
    GameManager::Instance().Reset();
    EXPECT_TRUE(board().GetList().empty());
    EXPECT_EQ(Board::MoverCount(), 0);
    EXPECT_EQ(board().Blocks().size(), 36u) << "the grid stays until the next set-up";
}

} // namespace
} // namespace morvane::test
