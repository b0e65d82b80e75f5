/*
 * Waits for the board to settle, shows the outline, and after a short pause either heals one skull
 * or strengthens others.
 */
#include "enemies/special/SpecialEnemyHealer.h"

#include "board/Board.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyServices.h"
#include "enemies/special/DistinctDraw.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane {

void SpecialEnemyHealer::SpecialAction() {
    auto self = Self();
    if (GetEnemyState() != eEnemyState::ready_for_attack || !self) {
        SpecialActionComplete();
        return;
    }
    StartKindRoutine(CoHeal(std::move(self)));
}

platform::Co SpecialEnemyHealer::CoHeal(std::shared_ptr<EnemyBlock> self) {
    co_await WaitForAllMoveCompleteBlockAndMovers();
    // With no skull to help, the turn ends here without outline or pause.
    if (Board::Instance().GetAllRegularEnemyBlockBehaviours().empty()) {
        self->SpecialActionComplete();
        co_return;
    }
    self->View().SetOutlineMaterial();
    co_await platform::seconds(0.1);
    HealOrStrengthen();
    self->SpecialActionComplete();
}

// Fetches the skulls again rather than taking the earlier result, as the board may have changed
// during the pause.
void SpecialEnemyHealer::HealOrStrengthen() {
    const std::vector<BlockBehaviour*> skulls = Board::Instance().GetAllRegularEnemyBlockBehaviours();
    for (BlockBehaviour* skull : skulls) {
        EnemyBlock* enemy = EnemyBlockView::Enemy(*skull);
        if (enemy && enemy->BlockInfo()->health < enemy->BlockInfo()->maxHealth) {
            CreateFxAt(skull, "Heal");
            enemy->Heal(1);
            // One heal ends the turn's work, so damage grows only when this loop finds nobody
            // below maximum health.
            return;
        }
    }
    for (int index : DrawDistinct(int(skulls.size()), 2)) {
        BlockBehaviour* skull = skulls[size_t(index)];
        CreateFxAt(skull, "PowerUp");
        EnemyBlockView::IncreaseDamage(*skull, 1);
    }
}

} // namespace morvane
