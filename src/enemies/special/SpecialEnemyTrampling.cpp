/*
 * Runs the enemy's turn: wait for the board to settle, put the Broken debuff on up to two shields
 * or swords, pause, then report completion. A turn that cannot act reports completion at once, so
 * both paths end in SpecialActionComplete.
 */
#include "enemies/special/SpecialEnemyTrampling.h"

#include "board/Block.h"
#include "board/Board.h"
#include "enemies/EnemyServices.h"
#include "enemies/special/DistinctDraw.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane {

void SpecialEnemyTrampling::SpecialAction() {
    auto self = Self();
    if (GetEnemyState() != eEnemyState::ready_for_attack || !self) {
        SpecialActionComplete();
        return;
    }
    // The shared pointer moves into the routine's parameter, which keeps the model alive across
    // the waits.
    StartKindRoutine(CoTrample(std::move(self)));
}

// The breaking shows with the outline; the pause comes after it.
platform::Co SpecialEnemyTrampling::CoTrample(std::shared_ptr<EnemyBlock> self) {
    co_await WaitForAllMoveCompleteBlockAndMovers();
    self->View().SetOutlineMaterial();
    BrokenSwordOrShield();
    co_await platform::seconds(0.1);
    self->SpecialActionComplete();
}

void SpecialEnemyTrampling::BrokenSwordOrShield() {
    const auto candidates = Board::Instance().GetAllBlocks({eBlockType::shield, eBlockType::sword});
    // A drawn block without a behaviour is passed over and not replaced, so fewer than two may
    // break.
    for (int index : DrawDistinct(int(candidates.size()), 2))
        if (BlockBehaviour* block = candidates[size_t(index)]->GetBehaviour())
            block->AddDebuff(eDebuff::Broken);
}

} // namespace morvane
