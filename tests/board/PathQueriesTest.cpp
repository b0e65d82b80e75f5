/*
 * Checks the board's read-only questions about paths: which neighbours connect, the longest path,
 * whether a path has diagonal steps, which blocks a loop encloses and which blocks an effect may
 * collect. Boards are written as six strings with row 0 last, and results are compared as (row,
 * column) pairs in path order. The order matters, since among equally long paths the first one
 * found wins. The last test plays forty random boards and compares the board's bounded search with
 * an exhaustive one written here.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Block.h"
#include "foundation/core/BlockEnums.h"
#include "platform/Random.h"

namespace morvane::test {
namespace {

class PathQueriesTest : public BoardWorld {
protected:
    // Keeps the order of the path, so comparisons check the route as well as the set of blocks.
    std::vector<std::pair<int, int>> Cells(const std::vector<BlockBehaviour*>& path) {
        std::vector<std::pair<int, int>> out;
        for (BlockBehaviour* b : path)
            out.emplace_back(b->Row(), b->Col());
        return out;
    }
};

TEST_F(PathQueriesTest, CanConnectFollowsTheKindsAndRefusesFrozenBlocks) {
    // Row 0 holds the pairs side by side: (0,0)-(0,1), (0,2)-(0,3), (0,4)-(0,5); row 1 likewise.
    struct Case {
        const char* name;
        // Two letters make a pair: "wechhw" reads as sword-skull, coin-chain and chain-sword, and
        // all three connect.
        std::string pairs[2]; // rows 0 and 1, three pairs each
        bool connect[6];      // row 0 pairs, then row 1 pairs
    };
    const Case cases[] = {
        {"same kinds", {"kkddtt", "ccppee"}, {true, true, true, true, true, true}},
        {"swords and skulls, chains", {"wechhw", "swhece"}, {true, true, true, false, true, false}},
        {"different kinds", {"cpcsew", "pssccd"}, {false, false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 0 goes last because the strings run from the top row down.
        MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", c.pairs[1], c.pairs[0]});
        for (int row = 0; row < 2; ++row)
            for (int pair = 0; pair < 3; ++pair) {
                SCOPED_TRACE(testing::Message() << "row " << row << " pair " << pair);
                BlockBehaviour& a = At(row, 2 * pair);
                BlockBehaviour& b = At(row, 2 * pair + 1);
                // Asked in both directions, since a path may be traced either way. The flat index
                // is row * 3 + pair, so the middle pair of row 1 is entry 4.
                EXPECT_EQ(Board::CanConnect(a, b), c.connect[row * 3 + pair]);
                EXPECT_EQ(Board::CanConnect(b, a), c.connect[row * 3 + pair]);
            }
    }
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cchccc"});
    // Cells (0,0) and (0,3) are frozen, leaving the coin at (0,1) and the chain at (0,2) as the
    // free pair that must still connect.
    At(0, 0).AddDebuff(std::make_shared<DebuffInfo>(eDebuff::Freeze, 1));
    At(0, 3).AddDebuff(std::make_shared<DebuffInfo>(eDebuff::Freeze, 1));
    EXPECT_FALSE(Board::CanConnect(At(0, 0), At(0, 1))) << "two coins, one frozen";
    EXPECT_FALSE(Board::CanConnect(At(0, 2), At(0, 3))) << "a chain next to a frozen block";
    EXPECT_TRUE(Board::CanConnect(At(0, 1), At(0, 2)));
}

// All 36 coins connect, so the length comes from the search's own stop at 18 blocks. The start is
// (0,0) because cells are tried row by row, and an equally long path from a later start does not
// replace the first.
TEST_F(PathQueriesTest, TheLongestPathOfAFullCoinBoardStopsAtEighteenFromTheCorner) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    std::vector<BlockBehaviour*> path = board().FindLongestPath();
    ASSERT_EQ(path.size(), 18u);
    EXPECT_EQ(Cells(path).front(), (std::pair{0, 0}));
    // The first branch in the neighbour order: up the first column, then...
    EXPECT_EQ(Cells(path)[1], (std::pair{1, 0}));
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_TRUE(Board::CanConnect(*path[i - 1], *path[i]));
}

// No two neighbours, diagonals included, connect on this background.
std::array<std::string, 6> Background(std::string row0 = "", std::string row1 = "") {
    // Even rows alternate potion and shield, odd rows coin and sword, so neighbours in a row
    // differ and neighbouring rows share no kind.
    std::array<std::string, 6> lines;
    for (int row = 0; row < 6; ++row)
        lines[size_t(5 - row)] = row % 2 ? "cwcwcw" : "pspsps";
    // Replaces as many letters as it inserts, so the line stays six wide; an empty string leaves
    // the background as it is.
    lines[5].replace(0, row0.size(), row0);
    lines[4].replace(0, row1.size(), row1);
    return lines;
}

TEST_F(PathQueriesTest, LongestPathCases) {
    struct Case {
        const char* name;
        // The fence in row 1 is four wide though the path is three: the background has a sword at
        // (1,3), which would join the block at (0,2) diagonally and lengthen the path.
        std::string row0, row1; // laid over the background from column 0
        std::vector<std::pair<int, int>> path;
    };
    // Trophies, pumpkins and dark gifts (t, k, d) are used on touch and never traced, so they
    // also fence the cases off here.
    const Case cases[] = {
        {"nothing connects: the corner alone", "", "", {{0, 0}}},
        {"a chain changes the kind", "chw", "kdkt", {{0, 0}, {0, 1}, {0, 2}}},
        {"a sword joins two skulls", "ewe", "kdkt", {{0, 0}, {0, 1}, {0, 2}}},
        {"four trophies together are not a path", "tt", "tt", {{0, 2}}},
        {"nor are pumpkins and gifts", "kd", "dk", {{0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With trophies on the first two columns of both rows, (0,2) is the first cell a path can
        // start from, which is why a path of one block is expected there and not at (0,0).
        MakeBoard(Background(c.row0, c.row1));
        EXPECT_EQ(Cells(board().FindLongestPath()), c.path);
    }
}

TEST_F(PathQueriesTest, TheLongestPathFromABlock) {
    // From (0,2) going left ends after two blocks at the coin in (0,1); going right passes the
    // coin and the chain to the potion, four in all. The shield at (0,0) connects to nothing, so
    // its path is itself.
    MakeBoard(Background("sccchp", "kdkdkd"));
    EXPECT_TRUE(board().FindLongestPath(nullptr).empty());
    EXPECT_EQ(Cells(board().FindLongestPath(&At(0, 2))),
              (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}, {0, 4}, {0, 5}}));
    EXPECT_EQ(Cells(board().FindLongestPath(&At(0, 0))), (std::vector<std::pair<int, int>>{{0, 0}}));
}

// The query looks at the steps between consecutive blocks and not at whether the ends meet: a line
// from (0,0) to (0,2) passes, and so do an empty path and a single block. One diagonal step
// anywhere is enough to fail.
TEST_F(PathQueriesTest, IsClosedPathAllowsOnlyStraightSteps) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        bool straight;
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"one block", {{2, 2}}, true},
        {"a straight line", {{0, 0}, {0, 1}, {0, 2}}, true},
        {"up, left, down", {{1, 1}, {2, 1}, {2, 0}, {1, 0}}, true},
        {"one diagonal step", {{0, 0}, {0, 1}, {1, 2}, {1, 3}}, false},
        {"diagonal down-left", {{3, 3}, {2, 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BlockBehaviour*> path;
        for (auto [row, col] : c.cells)
            path.push_back(&At(row, col));
        EXPECT_EQ(Board::IsClosedPath(path), c.straight);
    }
}

TEST_F(PathQueriesTest, TheBlocksALoopEncloses) {
    const std::array<std::string, 6> ring = {"pppppp", "pppppp", "pcccpp", "pcscpp", "pcccpp", "pppppp"};
    std::vector<BlockBehaviour*> loop;
    auto makeLoop = [&] {
        loop.clear();
        // Walks the eight coins around (2,2) from (1,1): right, up, left and back down, with
        // straight steps only.
        for (auto [row, col] : {std::pair{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}})
            loop.push_back(&At(row, col));
    };
    MakeBoard(ring);
    makeLoop();
    std::vector<std::pair<int, int>> inner = Cells(board().GetInnerBlocks(loop));
    // The result holds the loop's own blocks as well as the centre, 8 + 1 = 9, ordered by row and
    // then column.
    EXPECT_EQ(inner, (std::vector<std::pair<int, int>>{
                         {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}));

    struct Centre {
        const char* name;
        // Null selects the potion case below, where the centre is made acidic instead of being
        // changed through this function.
        void (*change)(BlockBehaviour&);
    };
    for (const Centre& c :
         {Centre{"a reliquary coin", [](BlockBehaviour& b) { b.block->blockInfo->isReliquary = true; }},
          Centre{"an acidic potion", nullptr}}) {
        SCOPED_TRACE(c.name);
        auto lines = ring;
        // Index 3 of the strings is row 2, so this letter is the centre at (2,2).
        lines[3][2] = c.change ? 'c' : 'p';
        MakeBoard(lines);
        if (c.change)
            c.change(At(2, 2));
        else
            At(2, 2).GetPotionBlock()->SetPotionType(ePotionType::Acidic);
        // MakeBoard has put new blocks on the board, so the loop's pointers must be collected
        // again before use.
        makeLoop();
        // The centre is left out in both cases, leaving the eight blocks of the loop.
        EXPECT_EQ(board().GetInnerBlocks(loop).size(), 8u);
    }

    MakeBoard(ring);
    EXPECT_TRUE(board().GetInnerBlocks({}).empty());
    // With no loop nothing is enclosed, so every block must be marked as outer.
    for (BlockBehaviour* b : board().GetAllBlockBehavioursOnBoard())
        EXPECT_TRUE(b->block->isOuter);
}

TEST_F(PathQueriesTest, CollectableBlocksForBoardEffects) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "rcspwe"});
    EXPECT_FALSE(Board::IsCollectableBlockToList(At(0, 0)));
    EXPECT_TRUE(Board::IsCollectableBlockToList(At(0, 1)));
    EXPECT_TRUE(Board::IsCollectableBlockToList(At(0, 2)));
    EXPECT_TRUE(Board::IsCollectableBlockToList(At(0, 3)));
    // The potion's type decides: the default and Mana potions are collectable, an Explosive one is
    // not. The same block is changed in place so that nothing else differs.
    At(0, 3).GetPotionBlock()->SetPotionType(ePotionType::Mana);
    EXPECT_TRUE(Board::IsCollectableBlockToList(At(0, 3)));
    At(0, 3).GetPotionBlock()->SetPotionType(ePotionType::Explosive);
    EXPECT_FALSE(Board::IsCollectableBlockToList(At(0, 3)));
    EXPECT_FALSE(Board::IsCollectableBlockToList(At(0, 4)));
    EXPECT_FALSE(Board::IsCollectableBlockToList(At(0, 5)));
}

} // namespace
} // namespace morvane::test

namespace morvane::test {
namespace {

// The search as plainly described: every path from every start, no bound on the reach.
void PlainSearch(Board& board, int row, int col, std::vector<char>& visited,
                 std::vector<BlockBehaviour*>& current, std::vector<BlockBehaviour*>& longest) {
    // The order of the tests matters: visited is indexed only after row and col are known to be
    // within 0 to 5, and the block is dereferenced only after the null test.
    BlockBehaviour* here = board.GetBlockBehaviour(row, col);
    if (row < 0 || row >= 6 || col < 0 || col >= 6 || visited[size_t(row * 6 + col)] || !here ||
        !Board::IsTraceable(*here))
        return;
    visited[size_t(row * 6 + col)] = 1;
    current.push_back(here);
    // Strictly longer, so the first of several equally long paths is kept, which the comparison
    // with the board's own search relies on.
    if (current.size() > longest.size())
        longest = current;
    if (longest.size() <= 17) {
        // Down, up, left, right, then the diagonals. This order settles ties and has to match the
        // board's: from (0,0) down is off the board, so the first step goes up to (1,0).
        static constexpr int steps[8][2] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                            {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (const auto& s : steps) {
            BlockBehaviour* next = board.GetBlockBehaviour(row + s[0], col + s[1]);
            if (next && row + s[0] < 6 && Board::CanConnect(*here, *next))
                PlainSearch(board, row + s[0], col + s[1], visited, current, longest);
            if (longest.size() > 17)
                break;
        }
    }
    // Undone on the way back so other branches may use the cell. It also runs after the break
    // above; longest is a copy and keeps its blocks.
    visited[size_t(row * 6 + col)] = 0;
    current.pop_back();
}

using LongestPathBound = PathQueriesTest;

// Leaving out branches that cannot beat the best path must not change which path is found.
TEST_F(LongestPathBound, FindsWhatThePlainSearchFinds) {
    // A fixed seed gives the same forty boards on each run, so a failure can be repeated.
    platform::Pcg32Random random(7);
    // Repeated letters weight the draw: coins hold three of the twelve places, which makes long
    // paths more likely. The count is sizeof minus one because sizeof includes the terminating
    // null.
    const char kinds[] = "cccppsswwehk";
    for (int board_ = 0; board_ < 40; ++board_) {
        std::array<std::string, 6> lines;
        for (auto& line : lines)
            for (int col = 0; col < 6; ++col)
                line += kinds[random.Range(0, int(sizeof(kinds) - 1))];
        SCOPED_TRACE(testing::Message() << lines[0] << "/" << lines[1] << "/" << lines[2] << "/" << lines[3]
                                        << "/" << lines[4] << "/" << lines[5]);
        MakeBoard(lines);
        std::vector<BlockBehaviour*> expected;
        // The best path is carried from start to start, so a later start has to beat it, and both
        // loops end once 18 blocks are reached.
        for (int row = 0; row < 6 && expected.size() <= 17; ++row)
            for (int col = 0; col < 6 && expected.size() <= 17; ++col) {
                std::vector<char> visited(36, 0);
                std::vector<BlockBehaviour*> current;
                PlainSearch(board(), row, col, visited, current, expected);
            }
        // Compares the very blocks in their order, so a different path of equal length fails too.
        EXPECT_EQ(board().FindLongestPath(), expected);
    }
}

} // namespace
} // namespace morvane::test
