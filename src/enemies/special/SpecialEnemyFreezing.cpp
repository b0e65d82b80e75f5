/*
 * Moves the freeze around the board: old freezes are lifted first, then two blocks are drawn from
 * a list built afresh.
 */
#include "enemies/special/SpecialEnemyFreezing.h"

#include <algorithm>

#include "board/Board.h"
#include "enemies/special/DistinctDraw.h"
#include "foundation/core/BlockEnums.h"

namespace morvane {

void SpecialEnemyFreezing::FreezeBlocks() {
    Board& board = Board::Instance();
    for (BlockBehaviour* frozen : board.GetFreezedBlocks())
        frozen->RemoveDebuff(eDebuff::Freeze);
    // Regular skulls and the rare kinds can freeze; the listed special enemies cannot.
    const auto specials = board.GetAllSpecialBlocksOnBoard();
    // A block thawed just above is not left out, so it can be drawn and frozen again.
    std::vector<BlockBehaviour*> candidates;
    for (BlockBehaviour* block : board.GetAllBlockBehavioursOnBoard()) {
        if (!block)
            continue;
        // Membership goes by block identity, not by type.
        const bool listed = std::any_of(specials.begin(), specials.end(),
                                        [&](const auto& e) { return e->GetBehaviour() == block; });
        if (!listed)
            candidates.push_back(block);
    }
    for (int index : DrawDistinct(int(candidates.size()), 2))
        candidates[size_t(index)]->AddDebuff(eDebuff::Freeze);
}

} // namespace morvane
