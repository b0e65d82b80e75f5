/*
 * Answers which blocks surround a cell and whether two cells touch, counting diagonals.
 */
#include "enemies/special/BoardNeighbours.h"

#include <cstdlib>

#include "board/Board.h"

namespace morvane {
namespace {
constexpr int kVisible = 6;
}

std::vector<BlockBehaviour*> BoardNeighbours(int row, int col) {
    std::vector<BlockBehaviour*> out;
    Board& board = Board::Instance();
    if (!board.HasGrid())
        return out;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c) {
            // Skips the centre and anything outside rows and columns 0 to 5, so corner (0, 0) has
            // three candidates.
            if ((r == row && c == col) || r < 0 || r >= kVisible || c < 0 || c >= kVisible)
                continue;
            if (BlockBehaviour* block = board.GetBlockBehaviour(r, c))
                out.push_back(block);
        }
    return out;
}

bool AreNeighbours(int rowA, int colA, int rowB, int colB) {
    const int dr = std::abs(rowA - rowB), dc = std::abs(colA - colB);
    // The OR is zero only when both distances are, which rules out the cell itself.
    return dr <= 1 && dc <= 1 && (dr | dc) != 0;
}

} // namespace morvane
