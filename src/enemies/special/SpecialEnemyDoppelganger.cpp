/*
 * Copies the hero's current armour at every special action, whatever the enemy state, with any
 * fraction dropped; without a hero the armour stays as it was.
 */
#include "enemies/special/SpecialEnemyDoppelganger.h"

#include "enemies/EnemyServices.h"

#include "foundation/core/EnemyEnums.h"
#include "hero/Character.h"

namespace morvane {

void SpecialEnemyDoppelganger::SpecialAction() {
    ClonePlayerArmor();
    SetSpecialEnemyState(eSpecialEnemyState::complete);
}

void SpecialEnemyDoppelganger::ClonePlayerArmor() {
    const auto hero = Character::Current();
    if (!hero)
        return;
    SetArmor(static_cast<int>(hero->GetArmor()));
    View().UpdateStats();
}

} // namespace morvane
