/*
 * Trades places with a random block, takes that block off the board and lets the gap refill. The
 * routine waits for the board to rest and pauses briefly with the outline on before it calls Jump.
 * Jump's result tells whether blocks were set moving and need another wait; the action completes
 * either way.
 */
#include "enemies/special/SpecialEnemyChaotic.h"

#include "board/Board.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyServices.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Random.h"

namespace morvane {

void SpecialEnemyChaotic::SpecialAction() {
    auto self = Self();
    if (GetEnemyState() != eEnemyState::ready_for_attack || !self) {
        SpecialActionComplete();
        return;
    }
    StartKindRoutine(CoSpecialAction(std::move(self)));
}

platform::Co SpecialEnemyChaotic::CoSpecialAction(std::shared_ptr<EnemyBlock> self) {
    co_await WaitForAllMoveCompleteBlockAndMovers();
    self->View().SetOutlineMaterial();
    co_await platform::seconds(0.1);
    if (static_cast<SpecialEnemyChaotic&>(*self).Jump()) {
        co_await Board::Instance().WaitForAllBlocksToMove();
        Board::Instance().ClearBlockList();
    }
    self->SpecialActionComplete();
}

bool SpecialEnemyChaotic::Jump() {
    Board& board = Board::Instance();
    BlockBehaviour* own = OwnBlock();
    if (!own)
        return false;
    const bool mortal = EnemyBlockView::IsMortalEnemy(BlockInfo()->id);
    std::vector<BlockBehaviour*> candidates;
    for (BlockBehaviour* view : board.GetAllBlockBehavioursOnBoard()) {
        if (!view || view == own)
            continue;
        // A mortal enemy jumps only onto blocks that are not enemies; any other may also take the
        // place of a regular skull.
        if (mortal ? view->BlockType() != eBlockType::enemy : !view->IsSpecialBlock())
            candidates.push_back(view);
    }
    // A board of special enemies only (of enemies only, for the hunted race) has nowhere to
    // jump to: the action ends without one.
    if (candidates.empty())
        return false;
    BlockBehaviour& chosen = *candidates[size_t(platform::Random::Range(0, int(candidates.size())))];
    // Noted before the swap, because the chosen block ends up in this cell. Jumping from (2, 3) to
    // (4, 1) puts the chosen block at (2, 3), and that is the cell to clear.
    const int r = Row(), c = Col();
    board.Swap(*own, chosen);
    board.RemoveBlock(r, c);
    board.FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
    board.MoveAllBlocks();
    View().SetDefaultMaterial();
    return true;
}

} // namespace morvane
