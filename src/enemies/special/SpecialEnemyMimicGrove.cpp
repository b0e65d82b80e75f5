/*
 * Replaces one skull by a clone: after the outline and a short pause, the skull's block is
 * removed, a regular enemy is created in the same cell and its record is rewritten to harmless
 * values.
 */
#include "enemies/special/SpecialEnemyMimicGrove.h"

#include "board/Board.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyServices.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Object.h"

namespace morvane {

void SpecialEnemyMimicGrove::SpecialAction() {
    auto self = Self();
    if (GetEnemyState() != eEnemyState::ready_for_attack || !self) {
        SpecialActionComplete();
        return;
    }
    StartKindRoutine(CoClone(std::move(self)));
}

platform::Co SpecialEnemyMimicGrove::CoClone(std::shared_ptr<EnemyBlock> self) {
    self->View().SetOutlineMaterial();
    co_await platform::seconds(0.1);
    CreateCloneBlock();
    self->SpecialActionComplete();
}

void SpecialEnemyMimicGrove::CreateCloneBlock() {
    Board& board = Board::Instance();
    for (BlockBehaviour* skull : board.GetAllRegularEnemyBlockBehaviours()) {
        EnemyBlock* enemy = EnemyBlockView::Enemy(*skull);
        // Clones are created as regular enemies, so without this mark the search could stop at one
        // it made before.
        if (!enemy || enemy->BlockInfo()->isMimicGroveClone)
            continue;
        // The cell is copied first, since the skull is not to be touched after its removal.
        const int row = skull->Row(), col = skull->Col();
        board.RemoveBlock(row, col);
        BlockBehaviour* clone = board.CreateRegularEnemy(row, col, eEnemyType::Regular);
        EnemyBlock* model = clone ? EnemyBlockView::Enemy(*clone) : nullptr;
        if (!model)
            return;
        clone->readyToAttackGo.with([](platform::Object& o) { o.setActive(false); });
        EnemyBlockInfo& info = *model->BlockInfo();
        info.isMimicGroveClone = true;
        info.damage = 0;
        info.maxArmor = 0;
        info.armor = 0;
        info.maxHealth = 1;
        info.health = 1;
        // Refreshed after the record is rewritten, so that the view shows the new values.
        clone->UpdateStats();
        clone->SetSprite("special_enemy", "special_135_clone");
        return;
    }
}

} // namespace morvane
