/*
 * Searches for the longest chain of connectable neighbouring blocks and finds the collectable
 * blocks that a selection closes off from the edges. FindLongestPath starts DFS from one block or
 * from each block in the lower 6 by 6 cells. DFS grows and unwinds a single path, with CanConnect
 * and IsTraceable as its rules and ReachableFrom as the bound that cuts hopeless branches.
 * GetInnerBlocks works apart from the search, by marking what can be seen from the edges.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "board/Block.h"
#include "board/Board.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace morvane {

namespace {
// Below, above, left, right, then the four diagonals.
constexpr int kSteps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
} // namespace

// The grid is 2 * maxRow high, so the rows above the playing area are valid too; callers that want
// only the lower part must limit the row themselves.
bool Board::IsValidBlockIndex(int row, int col) const {
    return row >= 0 && row < 2 * maxRow && col >= 0 && col < maxCol;
}

// The test is symmetric, and Freeze on either side beats every match, even equal types. A chain
// links to anything, so coin, chain, potion is a legal path although coin and potion do not
// connect directly.
bool Board::CanConnect(const BlockBehaviour& a, const BlockBehaviour& b) {
    if (a.HasDebuff(eDebuff::Freeze) || b.HasDebuff(eDebuff::Freeze))
        return false;
    const eBlockType ta = a.BlockType(), tb = b.BlockType();
    if (ta == tb)
        return true;
    if ((ta == eBlockType::sword && tb == eBlockType::enemy) ||
        (ta == eBlockType::enemy && tb == eBlockType::sword))
        return true;
    return ta == eBlockType::chain || tb == eBlockType::chain;
}

// These types stay out of paths altogether; CanConnect alone would join two trophies, as their
// types are equal.
bool Board::IsTraceable(const BlockBehaviour& block) {
    switch (block.BlockType()) {
    case eBlockType::trophy:
    case eBlockType::pumpkin:
    case eBlockType::dark_gift:
        return false;
    default:
        return true;
    }
}

// Backtracking search: visited marks only the cells on the current path, and both visited and
// current are restored before returning. longest is shared by the whole search and grows only on a
// strictly longer path, so the first of equal length wins.
void Board::DFS(int row, int col, std::vector<char>& visited, int visitedRows,
                std::vector<BlockBehaviour*>& current, std::vector<BlockBehaviour*>& longest) {
    if (!IsValidBlockIndex(row, col) || row >= visitedRows || visited[size_t(row * maxCol + col)])
        return;
    BlockBehaviour* here = At(row, col).get();
    if (!here || !IsTraceable(*here))
        return;
    visited[size_t(row * maxCol + col)] = 1;
    current.push_back(here);
    if (current.size() > longest.size()) {
        longest = current;
        // Past kStopLength the answer is good enough, and each caller up the recursion then stops
        // as well.
        if (longest.size() > size_t(kStopLength)) {
            visited[size_t(row * maxCol + col)] = 0;
            current.pop_back();
            return;
        }
    }
    // A branch that cannot grow past the best path found is left out: the answer stays the
    // same (only a strictly longer path replaces it) and dense groups no longer take seconds.
    // (A path that has just become the best one may always go on.)
    if (current.size() >= longest.size() ||
        current.size() + ReachableFrom(row, col, visited, visitedRows) > longest.size()) {
        // With a best of 5 and a path of 3, at least 3 more cells must be reachable to get here; 3
        // + 2 only ties, so that branch is cut.
        for (const auto& step : kSteps) {
            const int r = row + step[0], c = col + step[1];
            if (!IsValidBlockIndex(r, c))
                continue;
            BlockBehaviour* next = At(r, c).get();
            if (!next || !CanConnect(*here, *next))
                continue;
            DFS(r, c, visited, visitedRows, current, longest);
            if (longest.size() > size_t(kStopLength))
                break;
        }
    }
    // Freed so that another path may cross this cell in a different order.
    visited[size_t(row * maxCol + col)] = 0;
    current.pop_back();
}

// Flood fill with its own stack. The starting cell is not in the count, because the caller has it
// in current already.
size_t Board::ReachableFrom(int row, int col, const std::vector<char>& visited, int visitedRows) const {
    // Cells not on the current path that some chain of connectable neighbours reaches: no
    // path through here can take more than these.
    std::array<char, 72> seen{};
    if (visited.size() > seen.size())
        return visited.size(); // no bound: search everything
    int stack[72];
    int top = 0;
    stack[top++] = row * maxCol + col;
    seen[size_t(row * maxCol + col)] = 1;
    size_t count = 0;
    while (top > 0) {
        const int cell = stack[--top];
        const int r0 = cell / maxCol, c0 = cell % maxCol;
        const BlockBehaviour* from = At(r0, c0).get();
        for (const auto& step : kSteps) {
            const int r = r0 + step[0], c = c0 + step[1];
            if (!IsValidBlockIndex(r, c) || r >= visitedRows)
                continue;
            const size_t index = size_t(r * maxCol + c);
            if (seen[index] || visited[index])
                continue;
            const BlockBehaviour* next = At(r, c).get();
            if (!next || !IsTraceable(*next) || !CanConnect(*from, *next))
                continue;
            // Marked when pushed, not when popped, so a cell enters the stack at most once and 72
            // entries are enough.
            seen[index] = 1;
            ++count;
            stack[top++] = int(index);
        }
    }
    return count;
}

std::vector<BlockBehaviour*> Board::FindLongestPath() {
    std::vector<BlockBehaviour*> longest;
    if (!HasGrid())
        return longest;
    std::vector<char> visited(size_t(6 * maxCol), 0);
    std::vector<BlockBehaviour*> current;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            if (!GetBlockBehaviour(row, col))
                continue;
            current.clear();
            // longest carries over from start to start, so a good early path lets later searches
            // be cut sooner.
            DFS(row, col, visited, 6, current, longest);
            if (longest.size() > size_t(kStopLength))
                return longest;
            std::fill(visited.begin(), visited.end(), 0);
        }
    return longest;
}

std::vector<BlockBehaviour*> Board::FindLongestPath(BlockBehaviour* startBlock) {
    std::vector<BlockBehaviour*> longest;
    if (!startBlock || !HasGrid())
        return longest;
    // Unlike the search without a start, this one covers the full height, so the path may run into
    // the upper rows.
    std::vector<char> visited(size_t(2 * maxRow * maxCol), 0);
    std::vector<BlockBehaviour*> current;
    DFS(startBlock->Row(), startBlock->Col(), visited, 2 * maxRow, current, longest);
    return longest;
}

// Checks that each step between neighbours in the list runs along a row or a column; fewer than
// two blocks give true. Angles come from world positions and are compared exactly, so a step of
// (1, 0.1), about 5.7 degrees, fails. Blocks still falling can therefore give false.
bool Board::IsClosedPath(const std::vector<BlockBehaviour*>& blocks) {
    for (size_t i = 0; i + 1 < blocks.size(); ++i) {
        const platform::Vector3 p = blocks[i]->transform().position();
        const platform::Vector3 q = blocks[i + 1]->transform().position();
        const float angle = std::atan2(q.y - p.y, q.x - p.x) * 57.29578f;
        const float absolute = std::fabs(angle);
        Debug::LogFormat("<color=lime>({0},{1}) -> ({2},{3}), {4}</color>", blocks[i]->Row(),
                         blocks[i]->Col(), blocks[i + 1]->Row(), blocks[i + 1]->Col(), absolute);
        if (absolute != 180.0f && absolute != 90.0f && angle != 0.0f)
            return false;
    }
    return true;
}

// A block is outer if a straight walk from any of the four sides meets it before a selected one.
// Empty cells do not stop a walk. Selected blocks are not marked, so collectable ones among them
// are returned as well. The result is a reference to a member that the next call overwrites.
const std::vector<BlockBehaviour*>& Board::GetInnerBlocks(const std::vector<BlockBehaviour*>& selected) {
    innerBlockBehaviours.clear();
    auto isSelected = [&](const BlockBehaviour* b) {
        return std::find(selected.begin(), selected.end(), b) != selected.end();
    };
    // Walks from an edge and marks every block passed before the first selected one.
    auto walk = [&](int row, int col, int dRow, int dCol, int steps) {
        for (int k = 0; k < steps; ++k, row += dRow, col += dCol) {
            BlockBehaviour* b = GetBlockBehaviour(row, col);
            if (!b)
                continue;
            if (isSelected(b))
                return;
            b->GetBlock()->isOuter = true;
        }
    };
    for (int row = 0; row < 6; ++row) {
        walk(row, 0, 0, 1, 6);
        // Five steps are enough from this side, since the walk from column 0 has already dealt
        // with that column.
        walk(row, 5, 0, -1, 5);
    }
    for (int col = 0; col < 6; ++col) {
        walk(0, col, 1, 0, 6);
        walk(5, col, -1, 0, 5);
    }
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            if (BlockBehaviour* b = GetBlockBehaviour(row, col))
                if (!b->GetBlock()->isOuter && IsCollectableBlockToList(*b))
                    innerBlockBehaviours.push_back(b);
    Debug::LogFormat("innerBlocks: {0}", innerBlockBehaviours.size());
    return innerBlockBehaviours;
}

bool Board::IsCollectableBlockToList(const BlockBehaviour& block) {
    switch (block.BlockType()) {
    case eBlockType::coin:
        // A coin must have its blockInfo set before it reaches this test.
        return !block.GetBlock()->blockInfo->isReliquary;
    case eBlockType::shield:
        return true;
    case eBlockType::potion: {
        const PotionBlock* p = block.GetPotionBlock();
        // A potion without a PotionBlock is taken as Health and accepted; types other than Health
        // and Mana are refused.
        const ePotionType t = p ? p->GetPotionType() : ePotionType::Health;
        return t == ePotionType::Health || t == ePotionType::Mana;
    }
    default:
        return false;
    }
}

} // namespace morvane
