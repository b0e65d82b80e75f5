/*
 * Checks what the board answers when asked about its cells and blocks, and how removal, dimming
 * and the cell flash behave. Most tests build a board from letters, put in a few exceptions such
 * as a debuff or a dead enemy, and compare the query's answer with the cells those exceptions
 * stand in. Answers come row by row from row 0, so positions in a result can be worked out from
 * the strings.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/Cell.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"

namespace morvane::test {
namespace {

class GridQueriesTest : public BoardWorld {};

// The cell table holds 6 x 6: the cells of a larger board, or one cell outside it, are refused
// with an error, and nothing is written past the table.
TEST_F(GridQueriesTest, CellsBeyondTheSixBySixTableAreRefused) {
    expectError("CreateCells: a 7 x 7 board does not fit the 6 x 6 cells");
    expectError("CreateCell: (6,2) is outside the 6 x 6 cells");
    board().Initialize(7, 7, *container, std::make_shared<DataTemplate>("Cell"), hero);
    board().CreateCells();
    // Rows run from 0 to 5, so row 6 is the first one outside although column 2 is valid.
    board().CreateCell(6, 2);
    // Cell (0,0) would have fitted. Its absence shows that the size is refused as a whole and no
    // part of the table is filled.
    EXPECT_EQ(board().GetCell(0, 0), nullptr) << "no cell of the refused board was made";
    board().Initialize(6, 6, *container, std::make_shared<DataTemplate>("Cell"), hero);
    board().CreateCells();
    EXPECT_NE(board().GetCell(5, 5), nullptr);
}

TEST_F(GridQueriesTest, BeforeTheFirstBoardThereIsNoGrid) {
    EXPECT_FALSE(board().HasGrid());
    // Without a grid the enemy query gives a null pointer, not an empty list, so a caller has to
    // test for it before use.
    EXPECT_EQ(board().GetAllEnemyBlocks(), nullptr);
    EXPECT_FALSE(board().AnySpecialBlocksOnBoard(eEnemyType::Boss));
    EXPECT_EQ(board().GetRandomBlock(), nullptr);
    EXPECT_TRUE(board().FindLongestPath().empty());
}

TEST_F(GridQueriesTest, KindQueriesReadTheVisibleBoardBottomRowFirst) {
    MakeBoard({"cccccc", "cccccc", "cEcccc", "cccccc", "cssccc", "......"});
    EXPECT_EQ(board().GetAllBlockBehavioursOnBoard().size(), 36u);
    // Entry 5 is (0,5), in the empty bottom row. This query keeps a null for each hole and so has
    // 36 entries, while GetAllBlocksOnBoard leaves the six holes out and has 30.
    EXPECT_EQ(board().GetAllBlockBehavioursOnBoard()[5], nullptr);
    EXPECT_EQ(board().GetAllBlocksOnBoard().size(), 30u);
    EXPECT_FALSE(board().ValidateBoard());
    const auto shields = board().GetAllShieldBlocks();
    ASSERT_EQ(shields.size(), 2u);
    EXPECT_EQ(shields[0]->Col(), 1);
    EXPECT_EQ(shields[1]->Col(), 2);
    EXPECT_EQ(board().GetAllSpecialBlocksOnBoard().size(), 1u);
    EXPECT_TRUE(board().GetAllRegularEnemyBlocks().empty());
    EXPECT_TRUE(board().AnySpecialBlocksOnBoard(eEnemyType::Boss));
    EXPECT_TRUE(board().AnySpecialBlocksOnBoard(int(eEnemyType::Boss)));
    EXPECT_FALSE(board().AnySpecialBlocksOnBoard(eEnemyType::Defiler));
}

TEST_F(GridQueriesTest, AReliquaryCoinIsACoinButNotACollectableCoin) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "rcccce"});
    // One reliquary and one skull leave 34 plain coins. Asked by kind, the reliquary counts as a
    // coin, which gives 35, and the skull makes 36.
    EXPECT_EQ(board().GetAllCoinBlocks().size(), 34u);
    EXPECT_EQ(board().GetBlocksOnBoard(eBlockType::coin).size(), 35u);
    EXPECT_EQ(board().GetAllBlocks({eBlockType::coin, eBlockType::enemy}).size(), 36u);
}

TEST_F(GridQueriesTest, DebuffQueries) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "seeccc"});
    auto add = [](BlockBehaviour& b, eDebuff d) { b.AddDebuff(std::make_shared<DebuffInfo>(d, 1)); };
    // The shield at (0,0) carries two debuffs. It must be missing from the poisoned list, which
    // takes only enemies, yet appear in the frozen one.
    add(At(0, 0), eDebuff::Poison);
    add(At(0, 0), eDebuff::Freeze);
    add(At(0, 1), eDebuff::Poison);
    add(At(0, 2), eDebuff::Flame);
    EXPECT_EQ(board().GetPoisonedBlocks(), (std::vector<BlockBehaviour*>{&At(0, 1)}))
        << "only enemies count as poisoned";
    EXPECT_EQ(board().GetFreezedBlocks(), (std::vector<BlockBehaviour*>{&At(0, 0)}));
    EXPECT_EQ(board().GetFlamingBlocks(), (std::vector<BlockBehaviour*>{&At(0, 2)}));
}

TEST_F(GridQueriesTest, ARandomPlainBlockIsNeverAnEnemyAndABoardOfEnemiesHasNone) {
    MakeBoard({"eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee"});
    EXPECT_EQ(board().GetRandomBlock(), nullptr);
    // With a single block that is not an enemy, the random choice has only one right answer, so
    // repeated draws can be compared with a fixed cell.
    MakeBoard({"eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeec"});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(board().GetRandomBlock(), &At(0, 5));
}

TEST_F(GridQueriesTest, RemoveBlocksKeepsLivingEnemiesAndRemovesTheRest) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "ecewcc"});
    // Zero health makes this enemy dead while it still stands in its cell. RemoveBlocks has to
    // tell it from the living one at (0,0).
    std::static_pointer_cast<EnemyBlockInfo>(At(0, 2).block->blockInfo)->health = 0;
    At(0, 0).Select();
    BlockBehaviour& living = At(0, 0);
    BlockBehaviour& coin = At(0, 1);
    BlockBehaviour& dead = At(0, 2);
    board().AddList(living);
    board().AddList(coin);
    board().AddList(dead);
    board().RemoveBlocks();
    ExpectInvariant();
    EXPECT_EQ(board().GetBlockBehaviour(0, 0), &living);
    EXPECT_FALSE(living.isSelected);
    EXPECT_EQ(board().GetBlockBehaviour(0, 1), nullptr);
    EXPECT_EQ(board().GetBlockBehaviour(0, 2), nullptr);
    // The living enemy is dropped from the list and loses its selection. The two removed blocks
    // stay listed in the order they were added.
    ASSERT_EQ(board().GetList().size(), 2u);
    EXPECT_EQ(board().GetList()[0].get(), &coin);
    EXPECT_EQ(board().GetList()[1].get(), &dead);
    // Until a frame passes the removed objects still exist, which is why the list could be
    // compared with them above. Afterwards the entries remain but their handles are dead.
    step();
    EXPECT_FALSE(board().GetList()[0].alive()) << "removed blocks leave the scene";

    // The list still holds the two dead handles, so it is cleared before the case in which a
    // living enemy is the only entry.
    board().ClearBlockList();
    board().AddList(living);
    board().RemoveBlocks();
    EXPECT_TRUE(board().GetList().empty());
    EXPECT_EQ(board().GetBlockBehaviour(0, 0), &living);
}

TEST_F(GridQueriesTest, DimmingAndUndimming) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "ecwccc"});
    At(0, 0).AddDebuff(eDebuff::Poison); // the live poison, not the turn's saved records
    At(0, 1).AddDebuff(eDebuff::Poison);
    for (int col = 0; col < 3; ++col)
        At(0, col).Dim(true);
    // A dimmed block without poison is tinted an even grey: 0x61 is 97, and 97 / 255 is about 0.38
    // for each channel.
    EXPECT_EQ(At(0, 2).sr.get()->color, (platform::Color{0x61 / 255.0f, 0x61 / 255.0f, 0x61 / 255.0f, 1}));
    board().FindEmptySpaceAndCreateNewBlocks(); // the refill undims the whole grid
    platform::Color poison;
    ASSERT_TRUE(platform::tryParseColor("#DA67FF", poison));
    EXPECT_EQ(At(0, 0).sr.get()->color, poison) << "a poisoned enemy shows its tint";
    EXPECT_EQ(At(0, 1).sr.get()->color, platform::Color::white()) << "a poisoned coin does not";
    EXPECT_FALSE(At(0, 2).IsDimmed());
}

TEST_F(GridQueriesTest, CellsShowTheirCoordinatesAndFlash) {
    board().CreateCells();
    Cell* cell = board().GetCell(2, 5);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->txtCoord.get()->text(), "(2,5)");
    // The label puts the row first, but the position puts the column in x, so (2,5) stands at x 5,
    // y 2.
    EXPECT_EQ(cell->transform().localPosition(), (platform::Vector3{5, 2, 0}));
    cell->ShowFx();
    EXPECT_TRUE(cell->srFxTeleport.get()->activeSelf());
    stepSeconds(0.2);
    // The second flash starts at 0.2 s. At 0.45 s the effect is still on, and at 0.55 s it is off,
    // so it lasts between 0.25 and 0.35 s from the latest call. Timed from the first call, it
    // would have been off by 0.45 s.
    cell->ShowFx();
    stepSeconds(0.25);
    EXPECT_TRUE(cell->srFxTeleport.get()->activeSelf()) << "the second flash restarts the time";
    stepSeconds(0.1);
    EXPECT_FALSE(cell->srFxTeleport.get()->activeSelf());
}

} // namespace
} // namespace morvane::test
