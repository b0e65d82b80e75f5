/*
 * Fills the cells around the enemy with shields and swords by swapping, so blocks only trade
 * places and none is made or removed. ActReady first collects the neighbours that may be
 * displaced, then asks for as many shields and swords from beyond the neighbourhood, and finally
 * swaps the two lists pair by pair. Both lists are complete before the first swap, so no swap
 * changes what is chosen.
 */
#include "enemies/special/SpecialEnemyMagnetic.h"

#include <algorithm>

#include "board/Board.h"
#include "enemies/special/BoardNeighbours.h"
#include "foundation/core/BlockEnums.h"
#include "platform/Random.h"

namespace morvane {
namespace {

bool IsShieldOrSword(const BlockBehaviour& block) {
    return block.BlockType() == eBlockType::shield || block.BlockType() == eBlockType::sword;
}

// The blocks of the kind that are not next to the cell, shuffled by a random key each.
std::vector<BlockBehaviour*> ShuffledAwayFrom(int row, int col, eBlockType type) {
    // Each block draws its key once, before sorting; drawing inside the comparison would give the
    // sort no consistent order.
    std::vector<std::pair<float, BlockBehaviour*>> keyed;
    for (BlockBehaviour* block : Board::Instance().GetAllBlockBehavioursOnBoard())
        if (block && block->BlockType() == type && !AreNeighbours(row, col, block->Row(), block->Col()))
            keyed.emplace_back(platform::Random::value(), block);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BlockBehaviour*> out;
    for (const auto& [key, block] : keyed)
        out.push_back(block);
    return out;
}

} // namespace

void SpecialEnemyMagnetic::ActReady() {
    const std::vector<BlockBehaviour*> free = GetSurroundingBlocksWithoutShieldAndSword();
    if (free.empty())
        return;
    MoveBlocksToSurround(GetNonSurroundingBlocks(int(free.size())), free);
}

std::vector<BlockBehaviour*> SpecialEnemyMagnetic::GetSurroundingAllBlocks() const {
    return BoardNeighbours(Row(), Col());
}

std::vector<BlockBehaviour*> SpecialEnemyMagnetic::GetSurroundingBlocksWithoutShieldAndSword() const {
    std::vector<BlockBehaviour*> out;
    for (BlockBehaviour* block : GetSurroundingAllBlocks())
        if (!IsShieldOrSword(*block) && !block->IsSpecialBlock())
            out.push_back(block);
    return out;
}

std::vector<BlockBehaviour*> SpecialEnemyMagnetic::GetNonSurroundingBlocks(int count) const {
    std::vector<BlockBehaviour*> out = ShuffledAwayFrom(Row(), Col(), eBlockType::shield);
    // Swords only fill the gap: for 5 cells with 3 shields and 4 swords away, the list grows to 7
    // and is cut to 5, leaving 3 shields and 2 swords.
    if (int(out.size()) < count)
        for (BlockBehaviour* sword : ShuffledAwayFrom(Row(), Col(), eBlockType::sword))
            out.push_back(sword);
    if (int(out.size()) > count)
        out.resize(size_t(count));
    return out;
}

void SpecialEnemyMagnetic::MoveBlocksToSurround(const std::vector<BlockBehaviour*>& blocks,
                                                const std::vector<BlockBehaviour*>& surroundBlocks) {
    Board& board = Board::Instance();
    // With fewer blocks than cells, the cells at the end of the list keep their blocks.
    const size_t pairs = std::min(blocks.size(), surroundBlocks.size());
    for (size_t i = 0; i < pairs; ++i)
        if (blocks[i] && surroundBlocks[i])
            board.Swap(*blocks[i], *surroundBlocks[i]);
}

} // namespace morvane
