/*
 * Reads and writes the enemy's numbers directly in its shared record, which must be an enemy
 * record because the cast behind it is unchecked. Setting armour also sets the expected armour,
 * while increasing it leaves the expected value alone.
 */
#include "board/EnemyBlockBase.h"
#include "foundation/core/EnumTypes.h"

namespace morvane {

eEnemyType EnemyBlockBase::GetEnemyType() const {
    return static_cast<eEnemyType>(Info().enemyType);
}

eEnemyState EnemyBlockBase::GetEnemyState() const {
    return static_cast<eEnemyState>(Info().state);
}

int EnemyBlockBase::GetHealth() const {
    return Info().health;
}

float EnemyBlockBase::GetArmor() {
    if (Info().armor < 0)
        Info().armor = 0;
    return float(Info().armor);
}

void EnemyBlockBase::SetArmor(int armor) {
    Info().armor = armor;
    expectedArmor = armor;
}

void EnemyBlockBase::SetDamage(int damage) {
    Info().damage = damage;
}

void EnemyBlockBase::IncreaseDamage(int add) {
    Info().damage += add;
}

// No clamp here: armour 3 increased by -5 is stored as -2 until GetArmor resets it to 0.
void EnemyBlockBase::IncreaseArmor(int add) {
    Info().armor += add;
}

} // namespace morvane
