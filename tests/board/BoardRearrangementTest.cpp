/*
 * Checks the operations that convert, swap, shuffle or dim blocks already on the board.
 * Conversions must put a new object in the same cell and let the old one go, while swaps and
 * shuffles must keep the same objects and change only where they stand. The tests therefore
 * compare addresses as well as kinds, and check that a block's transform agrees with the row and
 * column in its record. Blocks waiting above row 5 are covered too, since some operations reach
 * them and others must not.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/SkillEnums.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace morvane::test {
namespace {

class BoardRearrangementTest : public BoardWorld {
protected:
    // The column gives x and the row gives y, one unit a cell, so (2,5) stands at x 5, y 2.
    static platform::Vector3 Spot(int row, int col) { return {float(col), float(row), 0.0f}; }
    // A block's place is held twice, in its record and in its transform. An operation that updates
    // only one of them fails here.
    void ExpectStandsWhereItsRecordSays(BlockBehaviour& b) {
        EXPECT_EQ(b.transform().localPosition(), Spot(b.Row(), b.Col()));
    }
    FakeEnemy* Fake(BlockBehaviour& b) { return static_cast<FakeEnemy*>(b.GetEnemyBlock()); }
    static bool Logged(const char* text) {
        return platform::Log::CapturedContains(platform::LogLevel::Debug, text);
    }
};

TEST_F(BoardRearrangementTest, AChangedBlockIsAFreshBlockOfTheKindInTheSameCell) {
    struct Case {
        const char* name;
        char from;
        eBlockType to;
        char shown;
    } cases[] = {
        {"skull to coin", 'e', eBlockType::coin, 'c'},      {"coin to skull", 'c', eBlockType::enemy, 'e'},
        {"sword to chain", 'w', eBlockType::chain, 'h'},    {"special to sword", 'E', eBlockType::sword, 'w'},
        {"shield to potion", 's', eBlockType::potion, 'p'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = "wwwwww";
        // The letter goes into column 2 of the fourth string, which is row 2, so the block under
        // test is At(2,2).
        line[2] = c.from;
        MakeBoard({"wwwwww", "wwwwww", "wwwwww", line, "wwwwww", "wwwwww"});
        BlockBehaviour& old = At(2, 2);
        old.AddDebuff(eDebuff::Flame);
        // Taken before the change, because the reference to the old block must not be used once
        // the object has been destroyed.
        BlockRef oldRef(&old);
        BlockBehaviour& made = board().ChangeBlockByType(old, c.to);
        EXPECT_EQ(&At(2, 2), &made);
        EXPECT_EQ(LetterOf(made), c.shown);
        EXPECT_TRUE(made.debuffs.empty());
        EXPECT_TRUE(made.buffs.empty());
        if (c.to == eBlockType::enemy) {
            EXPECT_EQ(Fake(made)->regularStats, 1) << "a new skull has this turn's statistics";
            EXPECT_EQ(made.GetHealth(), 3);
        }
        ExpectStandsWhereItsRecordSays(made);
        ExpectInvariant();
        step();
        EXPECT_FALSE(oldRef.get()) << "the old object is gone";
    }
}

// The board's own creation rules (seasonal pumpkins, a reserved Trap) are not for conversions.
TEST_F(BoardRearrangementTest, AChangedBlockFollowsNoRuleOfTheBoardsOwnCreation) {
    // Both rules are made ready to act: the clock stands in the Halloween window and a Trap is
    // reserved. A conversion that went through the board's own creation would meet them.
    clock().set(platform::DateTime(2024, 10, 20, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    ASSERT_TRUE(Board::IsHalloweenWindow());
    board().ReserveSkill(eSkill::TRAP, nullptr, "Trap");
    MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwwwww", "wwwwww", "wwwwww"});
    for (int i = 0; i < 60; ++i) {
        // The row runs fastest: round 7 changes (1,1). Rounds 0 to 35 visit each cell once, and
        // rounds 36 to 59 return to columns 0 to 3, where a skull is changed into a skull.
        BlockBehaviour& made = board().ChangeBlockByType(At(i % 6, (i / 6) % 6), eBlockType::enemy);
        ASSERT_EQ(made.BlockType(), eBlockType::enemy) << "no seasonal pumpkin, round " << i;
        EXPECT_EQ(made.GetHealth(), 3) << "the Trap leaves it alone";
    }
    // The reservation must survive all the conversions, so that it is still there for a block it
    // is meant for.
    EXPECT_TRUE(board().HasReservedSkill(eSkill::TRAP));
}

TEST_F(BoardRearrangementTest, ConvertCoinToSwordPutsASwordInTheTargetsCell) {
    MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwwwww", "wwcwww", "wwwwww"});
    BlockRef coin(&At(1, 2));
    BlockBehaviour& sword = board().ConvertCoinToSword(At(1, 2));
    EXPECT_EQ(&At(1, 2), &sword);
    EXPECT_EQ(sword.BlockType(), eBlockType::sword);
    EXPECT_TRUE(Logged("[ConvertCoinToSword]"));
    ExpectInvariant();
    step();
    EXPECT_FALSE(coin.get());
}

TEST_F(BoardRearrangementTest, EveryCoinBecomesASkullReliquariesAndWaitingRowsToo) {
    MakeBoard({"wwcwww", "wwwwww", "Ewwwrw", "wwwwww", "wwwwww", "cwwwwc"});
    // Row 7 lies outside the picture of rows 0 to 5, so this coin is checked separately through
    // GetBlockBehaviour.
    BlockBehaviour& waiting = board().CreateBlock(7, 3, eBlockType::coin); // above the board
    BlockRef reliquary(&At(3, 4)), waitingRef(&waiting);
    board().ConvertAllCoinToEnemy();
    // The reliquary at (3,4) turns into a skull like a plain coin, while the special enemy at
    // (3,0) stays as it was.
    const std::array<std::string, 6> expected{"wwewww", "wwwwww", "Ewwwew", "wwwwww", "wwwwww", "ewwwwe"};
    EXPECT_EQ(Picture(), expected);
    ASSERT_NE(board().GetBlockBehaviour(7, 3), nullptr);
    EXPECT_EQ(board().GetBlockBehaviour(7, 3)->BlockType(), eBlockType::enemy);
    for (auto [row, col] : {std::pair{0, 0}, {0, 5}, {3, 4}, {5, 2}, {7, 3}}) {
        BlockBehaviour& skull = *board().GetBlockBehaviour(row, col);
        EXPECT_EQ(skull.GetEnemyBlock()->GetEnemyType(), eEnemyType::Regular);
        // One run of the regular formula and none of the special one: the skulls get their numbers
        // once, as regular enemies.
        EXPECT_EQ(Fake(skull)->regularStats, 1);
        EXPECT_EQ(Fake(skull)->specialStats, 0);
        ExpectStandsWhereItsRecordSays(skull);
    }
    ExpectInvariant();
    step();
    EXPECT_FALSE(reliquary.get());
    EXPECT_FALSE(waitingRef.get());
}

TEST_F(BoardRearrangementTest, ABoardWithoutCoinsKeepsItsBlocks) {
    MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwewww", "wwwwww", "spwwww"});
    // The addresses are kept, not the letters, so replacing a block by another of the same kind
    // would also fail.
    std::vector<BlockBehaviour*> before = board().GetAllBlockBehavioursOnBoard();
    board().ConvertAllCoinToEnemy();
    EXPECT_EQ(board().GetAllBlockBehavioursOnBoard(), before);
}

TEST_F(BoardRearrangementTest, RegularSkullsBecomeSwordsAndSpecialEnemiesStay) {
    MakeBoard({"eccccc", "cccccc", "ccEccc", "cccccc", "cccccc", "cceccc"});
    BlockBehaviour& special = At(3, 2);
    board().ConvertAllEnemyToSword();
    const std::array<std::string, 6> expected{"wccccc", "cccccc", "ccEccc", "cccccc", "cccccc", "ccwccc"};
    EXPECT_EQ(Picture(), expected);
    EXPECT_EQ(&At(3, 2), &special);
    // The regular skulls are those at (5,0) and (0,2). The special enemy at (3,2) is not counted.
    EXPECT_TRUE(Logged("Skull count: 2"));
    ExpectInvariant();

    // Empties the captured log, so the next check reads only what the second call writes. That
    // call finds no regular skull and must leave the picture alone.
    platform::Log::ClearCaptured();
    board().ConvertAllEnemyToSword();
    EXPECT_TRUE(Logged("Skull count: 0"));
    EXPECT_EQ(Picture(), expected);
}

TEST_F(BoardRearrangementTest, SwappedBlocksTradeCellsAndNothingElseMoves) {
    struct Case {
        const char* name;
        int aRow, aCol, bRow, bCol;
    } cases[] = {
        {"side by side", 2, 2, 2, 3},
        {"one above the other", 0, 4, 1, 4},
        {"far apart", 0, 0, 5, 5},
        {"with a waiting block", 5, 1, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard({"cspwhe", "espwhc", "hspwce", "cswphe", "espchw", "cspwhe"});
        board().CreateBlock(8, 1, eBlockType::chain);
        std::vector<BlockBehaviour*> before;
        // Nine rows are recorded so that the waiting chain in row 8 is included. The cell (row,
        // col) is at index row * 6 + col, so (8,1) is entry 49, and empty cells are compared as
        // well.
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 6; ++col)
                before.push_back(board().GetBlockBehaviour(row, col));
        BlockBehaviour& a = *board().GetBlockBehaviour(c.aRow, c.aCol);
        BlockBehaviour& b = *board().GetBlockBehaviour(c.bRow, c.bCol);
        board().Swap(a, b);
        EXPECT_EQ(board().GetBlockBehaviour(c.bRow, c.bCol), &a);
        EXPECT_EQ(board().GetBlockBehaviour(c.aRow, c.aCol), &b);
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 6; ++col) {
                // The two traded cells were checked above. The others must hold the very same
                // object as before.
                if ((row == c.aRow && col == c.aCol) || (row == c.bRow && col == c.bCol))
                    continue;
                EXPECT_EQ(board().GetBlockBehaviour(row, col), before[size_t(row * 6 + col)]);
            }
        EXPECT_EQ(a.Row(), c.bRow);
        EXPECT_EQ(a.Col(), c.bCol);
        ExpectStandsWhereItsRecordSays(a);
        ExpectStandsWhereItsRecordSays(b);
        ExpectInvariant();
    }
}

TEST_F(BoardRearrangementTest, TheShuffleKeepsTheSameBlocksEachWhereItsRecordSays) {
    MakeBoard({"cspwhe", "espwhc", "hspwce", "cswphe", "espchw", "cspwhE"});
    std::vector<BlockBehaviour*> before = board().GetAllBlockBehavioursOnBoard();
    // The set ignores order and the vector does not. Equal sets with unequal vectors mean the same
    // 36 blocks in another arrangement, with none lost, doubled or replaced.
    const std::set<BlockBehaviour*> same(before.begin(), before.end());
    const size_t models = board().Blocks().size();
    board().RearrangeAllBlocks();
    std::vector<BlockBehaviour*> after = board().GetAllBlockBehavioursOnBoard();
    ASSERT_EQ(after.size(), 36u);
    EXPECT_EQ(std::set<BlockBehaviour*>(after.begin(), after.end()), same);
    EXPECT_NE(after, before) << "the blocks were moved";
    EXPECT_EQ(board().Blocks().size(), models);
    for (BlockBehaviour* b : after)
        ExpectStandsWhereItsRecordSays(*b);
    ExpectInvariant();
}

TEST_F(BoardRearrangementTest, TheShuffleDrawsEveryCellAlike) {
    // Over many shuffles the block that began in (0,0) lands in every cell.
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "wccccc"});
    // The reference stays good through all the rounds because a shuffle moves blocks and does not
    // recreate them.
    BlockBehaviour& marked = At(0, 0);
    std::set<int> cells;
    // If all cells are equally likely, a given cell is missed in 400 rounds with a chance of
    // (35/36)^400, about 0.000013, or under 0.0005 for the 36 together. A shuffle that could never
    // reach some cell would fail.
    for (int i = 0; i < 400; ++i) {
        board().RearrangeAllBlocks();
        // Gives each cell its own number from 0 to 35: (2,3) becomes 15.
        cells.insert(marked.Row() * 6 + marked.Col());
    }
    EXPECT_EQ(cells.size(), 36u);
}

TEST_F(BoardRearrangementTest, AShuffleOfABoardWithAHoleChangesNothing) {
    // The hole is at (1,3). The shuffle needs a full board, so it reports an error and moves
    // nothing, not even the 35 blocks that are there.
    MakeBoard({"cspwhe", "espwhc", "hspwce", "cswphe", "esp.hw", "cspwhe"});
    expectError("RearrangeAllBlocks");
    const std::array<std::string, 6> before = Picture();
    board().RearrangeAllBlocks();
    EXPECT_EQ(Picture(), before);
    ExpectInvariant();
}

TEST_F(BoardRearrangementTest, DimAllBlocksDimsTheVisibleBoardAndBack) {
    MakeBoard({"cspwhe", "espwhc", "hspwce", "cswphe", "espchw", "cspwhe"});
    // Row 6 is the first row above the visible board, so this is the nearest block that dimming
    // must pass over.
    BlockBehaviour& waiting = board().CreateBlock(6, 0, eBlockType::coin);
    board().DimAllBlocks(true);
    // The list has an entry for each visible cell and holds null for an empty one. The board is
    // full here, so each entry can be used directly.
    for (BlockBehaviour* b : board().GetAllBlockBehavioursOnBoard())
        EXPECT_TRUE(b->IsDimmed());
    EXPECT_FALSE(waiting.IsDimmed()) << "only the visible board";
    board().DimAllBlocks(false);
    for (BlockBehaviour* b : board().GetAllBlockBehavioursOnBoard())
        EXPECT_FALSE(b->IsDimmed());
}

} // namespace
} // namespace morvane::test
