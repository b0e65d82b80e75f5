/*
 * Lets the enemy grow by its own damage figure in two ways: SpecialAction does it in a short
 * routine when the hero is its mortal enemy, and Heal does it at once when health is below the
 * maximum.
 */
#include "enemies/special/SpecialEnemyVampire.h"

#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyServices.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane {

void SpecialEnemyVampire::SpecialAction() {
    auto self = Self();
    if (GetEnemyState() != eEnemyState::ready_for_attack || !self ||
        !EnemyBlockView::IsMortalEnemy(BlockInfo()->id)) {
        SpecialActionComplete();
        return;
    }
    StartKindRoutine(CoDrink(std::move(self)));
}

platform::Co SpecialEnemyVampire::CoDrink(std::shared_ptr<EnemyBlock> self) {
    self->View().SetOutlineMaterial();
    co_await platform::seconds(0.1);
    // The growth saturates: IncreaseHealth never passes the largest int.
    self->IncreaseHealth(self->BlockInfo()->damage);
    self->View().UpdateStats();
    self->SpecialActionComplete();
}

void SpecialEnemyVampire::Heal(int /*val*/) {
    const EnemyBlockInfo& info = *BlockInfo();
    // The limit is checked before the growth and does not cap it: health 9 of 10 with damage 4
    // still asks for 4.
    if (info.health >= info.maxHealth)
        return;
    CreateFxAt(OwnBlock(), "Heal");
    IncreaseHealth(info.damage);
    View().UpdateStats();
}

} // namespace morvane
