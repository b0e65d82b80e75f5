/*
 * Checks how a drawn path is tested for crossing itself, using small hand-made paths and no game
 * screen. One table drives both path functions, so the total over the path and the answer for its
 * newest point are checked against the same points. A second test checks the step from blocks to
 * the row and column points those functions take.
 */
#include <gtest/gtest.h>

#include "board/Block.h"
#include "foundation/records/BlockInfo.h"
#include "game/CrossPathCounter.h"

namespace morvane {
namespace {

using Path = std::vector<CrossPathCounter::Point>;

TEST(CrossPathCounter, CountsTheCrossingsOfEachFourPoints) {
    struct Case {
        const char* name;
        Path path;
        int crossings;
        bool lastCrosses;
    };
    const Case kCases[] = {
        {"three points never cross", {{0, 0}, {1, 1}, {0, 1}}, 0, false},
        {"an X across two diagonals", {{0, 0}, {1, 1}, {0, 1}, {1, 0}}, 1, true},
        {"a square's sides meet nowhere", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0, false},
        {"collinear overlapping segments", {{0, 0}, {0, 2}, {0, 1}, {0, 3}}, 1, true},
        {"collinear apart", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 0, false},
        {"a touching end counts", {{0, 0}, {2, 2}, {1, 1}, {3, 0}}, 1, true},
        {"a crossing early, none at the end", {{0, 0}, {1, 1}, {0, 1}, {1, 0}, {2, 0}}, 1, false},
    };
    // The five-point path tells the two results apart: its first four points cross once, but the
    // last segment, (1,0) to (2,0), meets nothing, so the total stays 1 while the newest point
    // reports false.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CrossPathCounter::CountCrossPaths(c.path), c.crossings);
        EXPECT_EQ(CrossPathCounter::IsNewElementCrossPath(c.path), c.lastCrosses);
    }
}

TEST(CrossPathCounter, ConvertsBlocksToTheirCellsInOrder) {
    std::vector<std::shared_ptr<Block>> blocks;
    // The cells are neither sorted nor adjacent, so sorting them or swapping row and column would
    // fail the comparison.
    for (auto [row, col] : {std::pair{2, 3}, std::pair{0, 5}}) {
        auto info = std::make_shared<BlockInfo>();
        info->row = row;
        info->col = col;
        blocks.push_back(std::make_shared<Block>(info));
    }
    EXPECT_EQ(CrossPathCounter::ConvertArrayToList(blocks), (Path{{2, 3}, {0, 5}}));
}

} // namespace
} // namespace morvane
