#include "enemies/special/SpecialEnemyUnstable.h"

#include "board/Board.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyServices.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane {

void SpecialEnemyUnstable::SpecialAction() {
    auto self = Self();
    if (CountDown(true) > 0 || !OwnBlock() || !self) {
        SetSpecialEnemyState(eSpecialEnemyState::complete);
        return;
    }
    RemoveAllNextSpecialEnemies();
    // The teleport takes this enemy's block too; the callback keeps the model alive.
    auto done = [self] { self->SetSpecialEnemyState(eSpecialEnemyState::complete); };
    Board& board = Board::Instance();
    if (EnemyBlockView::IsMortalEnemy(BlockInfo()->id))
        board.TeleportMortalUnstable(done);
    else
        board.TeleportUnstable(done);
}

void SpecialEnemyUnstable::RemoveAllNextSpecialEnemies() {
    SpecialEnemyManager& manager = SpecialEnemyManager::Instance();
    const std::vector<std::shared_ptr<EnemyBlock>> listed = manager.specialEnemies;
    for (const auto& enemy : listed) {
        if (enemy.get() == this)
            continue;
        // A Sealer that leaves without dying would keep its slot sealed.
        if (enemy->GetEnemyType() == eEnemyType::Sealer)
            if (IEnemyHero* hero = EnemyServices::Hero())
                hero->UnSealSkillSlot();
        manager.Remove(enemy.get());
    }
}

} // namespace morvane
