#include "enemies/special/SpecialEnemyVampire.h"

#include "enemies/EnemyServices.h"

namespace morvane {

void SpecialEnemyVampire::Heal(int /*val*/) {
    const EnemyBlockInfo& info = *BlockInfo();
    if (info.health >= info.maxHealth)
        return;
    IncreaseHealth(info.damage);
    View().UpdateStats();
}

} // namespace morvane
