/*
 * Has the hero's skill slot unsealed when this enemy dies, if there is a hero.
 */
#include "enemies/special/SpecialEnemySealer.h"

#include "enemies/EnemyServices.h"

namespace morvane {

void SpecialEnemySealer::OnDie() {
    if (IEnemyHero* hero = EnemyServices::Hero())
        hero->UnSealSkillSlot();
}

} // namespace morvane
