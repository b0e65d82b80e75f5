/*
 * Draws regular skulls in from elsewhere on the board. The surrounding blocks are read once and
 * serve twice: those that are not enemies become the places to fill, and the whole list tells
 * which skulls are near already and must stay put. Each pull is a swap, so nothing here removes
 * blocks or refills the board.
 */
#include "enemies/special/SpecialEnemyAlpha.h"

#include <algorithm>
#include <utility>

#include "board/Board.h"
#include "enemies/special/BoardNeighbours.h"
#include "foundation/core/BlockEnums.h"
#include "platform/Random.h"

namespace morvane {

void SpecialEnemyAlpha::ActReady() {
    const std::vector<BlockBehaviour*> neighbours = GetSurroundingBlocks();
    std::vector<BlockBehaviour*> freePlaces;
    for (BlockBehaviour* view : neighbours)
        if (view->BlockType() != eBlockType::enemy)
            freePlaces.push_back(view);
    // Without this return the modulo in MoveEnemyBlocksToSurround would divide by zero.
    if (freePlaces.empty())
        return;
    MoveEnemyBlocksToSurround(GetNonSurroundingEnemyBlocks(neighbours), freePlaces);
}

std::vector<BlockBehaviour*> SpecialEnemyAlpha::GetSurroundingBlocks() const {
    std::vector<BlockBehaviour*> out;
    // Null entries are dropped here, so ActReady can use the views unchecked.
    for (BlockBehaviour* view : BoardNeighbours(Row(), Col()))
        if (view && !view->IsSpecialBlock())
            out.push_back(view);
    return out;
}

std::vector<BlockBehaviour*>
SpecialEnemyAlpha::GetNonSurroundingEnemyBlocks(const std::vector<BlockBehaviour*>& neighbours) {
    // Sorting by a random key shuffles the skulls: keys 0.7, 0.2 and 0.5 make the second and the
    // third the movers.
    std::vector<std::pair<float, BlockBehaviour*>> keyed;
    for (BlockBehaviour* skull : Board::Instance().GetAllRegularEnemyBlockBehaviours())
        if (std::find(neighbours.begin(), neighbours.end(), skull) == neighbours.end())
            keyed.emplace_back(platform::Random::value(), skull);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BlockBehaviour*> movers;
    for (size_t i = 0; i < keyed.size() && i < 2; ++i)
        movers.push_back(keyed[i].second);
    return movers;
}

void SpecialEnemyAlpha::MoveEnemyBlocksToSurround(const std::vector<BlockBehaviour*>& movers,
                                                  const std::vector<BlockBehaviour*>& freePlaces) {
    // With one free place the second skull swaps with the block the first one pushed out.
    for (size_t k = 0; k < movers.size(); ++k)
        Board::Instance().Swap(*movers[k], *freePlaces[k % freePlaces.size()]);
}

} // namespace morvane
