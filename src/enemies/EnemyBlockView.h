#pragma once

#include "foundation/core/EnumTypes.h"

namespace morvane {

class BlockBehaviour;
class EnemyBlock;

// The enemy operations of a block's object: each changes the model's numbers and keeps the
// damage, armour and health texts on the block in step. Callers test the block kind first; a
// block that carries no enemy model of ours is left alone.
class EnemyBlockView {
public:
    static EnemyBlock* Enemy(BlockBehaviour& view);

    // The traced hit: the texts show the armour and health it leaves.
    static void ExpectedHitDamage(BlockBehaviour& view, int damage);
    static void ClearExpectedHitDamage(BlockBehaviour& view);
    static void TakeDamageUseExpectedDamage(BlockBehaviour& view);

    // The state in the record; a regular skull that becomes ready refreshes the immunity.
    static void SetEnemyState(BlockBehaviour& view, eEnemyState value);
    // Armour and its maximum (the `Armor` setter); SetArmor keeps the maximum.
    static void SetArmorAndMaximum(BlockBehaviour& view, int armor);
    static void SetArmor(BlockBehaviour& view, int armor);
    static void SetHealth(BlockBehaviour& view, int hp);
    static void SetDamage(BlockBehaviour& view, int damage);
    static void IncreaseHealth(BlockBehaviour& view, int addHealth);
    static void IncreaseDamage(BlockBehaviour& view, int addDamage);
    static void TakeDamage(BlockBehaviour& view, int damage);
    // The hero's blunt: never below 1 damage.
    static void DecreaseDamage(BlockBehaviour& view, int blunt);
    // The hero's thorns: armour is ignored; the spike text is asked for.
    static void TakeDamageReflection(BlockBehaviour& view, int spikeDamage);
    static void DecreaseHealthBySpike(BlockBehaviour& view, int spikeDamage);

    // The special-enemy id is the mortal enemy of the hero's race.
    static bool IsMortalEnemy(int id);
};

} // namespace morvane
