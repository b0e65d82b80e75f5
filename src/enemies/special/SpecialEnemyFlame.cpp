/*
 * Waits in a coroutine for block movement to end, then adds a Flame debuff to each neighbour that
 * can burn; when not ready, it completes at once.
 */
#include "enemies/special/SpecialEnemyFlame.h"

#include "board/Board.h"
#include "enemies/EnemyServices.h"
#include "enemies/special/BoardNeighbours.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane {

void SpecialEnemyFlame::SpecialAction() {
    auto self = Self();
    if (GetEnemyState() != eEnemyState::ready_for_attack || !self) {
        SpecialActionComplete();
        return;
    }
    // The coroutine owns a shared pointer to the enemy, which keeps the object alive across the
    // waits.
    StartKindRoutine(CoFlame(std::move(self)));
}

// The fire shows with the outline; the pause comes after it.
platform::Co SpecialEnemyFlame::CoFlame(std::shared_ptr<EnemyBlock> self) {
    co_await WaitForAllMoveCompleteBlockAndMovers();
    self->View().SetOutlineMaterial();
    // Neighbours are looked up only after the wait, because moving blocks could still change who
    // stands next to it.
    for (BlockBehaviour* block : GetSurroundingBlocks(self->Row(), self->Col()))
        block->AddDebuff(eDebuff::Flame);
    co_await platform::seconds(0.1);
    self->SpecialActionComplete();
}

std::vector<BlockBehaviour*> SpecialEnemyFlame::GetSurroundingBlocks(int row, int col) {
    std::vector<BlockBehaviour*> out;
    for (BlockBehaviour* block : BoardNeighbours(row, col))
        if (!block->IsSpecialBlock() && block->BlockType() != eBlockType::trophy)
            out.push_back(block);
    return out;
}

} // namespace morvane
