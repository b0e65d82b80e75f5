/*
 * Collects the blocks that may be changed, draws up to two different ones and gives each a random
 * kind.
 */
#include "enemies/special/SpecialEnemyAlchemist.h"

#include "board/Board.h"
#include "enemies/special/DistinctDraw.h"
#include "foundation/core/BlockEnums.h"
#include "platform/Random.h"

namespace morvane {

void SpecialEnemyAlchemist::Change2Blocks() {
    Board& board = Board::Instance();
    const BlockBehaviour* own = OwnBlock();
    std::vector<BlockBehaviour*> candidates;
    for (BlockBehaviour* view : board.GetAllBlockBehavioursOnBoard())
        if (view && view != own && !view->IsSpecialBlock() && view->BlockType() != eBlockType::trophy)
            candidates.push_back(view);
    // With fewer than two candidates it changes what there is.
    for (int index : DrawDistinct(int(candidates.size()), 2)) {
        // The upper bound is excluded, so the value is 0 to 4. Nothing compares it with the
        // block's present type, so a block may draw the kind it already has.
        const auto type = static_cast<eBlockType>(platform::Random::Range(0, 5));
        board.ChangeBlockByType(*candidates[size_t(index)], type);
    }
}

} // namespace morvane
