/*
 * Declares the numbers for items, flasks and upgrades; ItemEnums.cpp pairs them with their names,
 * so both must change together.
 */
#pragma once
#include "foundation/core/EnumTypes.h"

namespace morvane {

// Items, flasks and upgrades.
namespace GameEnums {
// A value-initialised eItemType is helmet, not none; set none explicitly where no item is meant.
enum class eItemType : int {
    none = -1,
    helmet = 0,
    armor = 1,
    weapon = 2,
    shield = 3,
    accessory = 4,
};

enum class eFlaskType : int {
    Perk = 0,
    Flaw = 1,
};

// Zero is not a declared flask, so a value-initialised eFlask matches no enumerator.
enum class eFlask : int {
    Cunning = 1000,
    Strong = 1001,
    Gifted = 1002,
    Intimidating = 1003,
    Faithful = 1004,
    Daring = 1005,
    Agile = 1006,
    Frugal = 1007,
    Tough = 1008,
    Unexpected = 1009,
    Sneaky = 1010,
    Reckless = 1011,
    Frail = 1012,
    Zealous = 1013,
    Cautious = 1014,
    Cocky = 1015,
    Slim = 1016,
    Clumsy = 1017,
    Noisy = 1018,
    Confused = 1019,
};

// The numbers overlap with eFlask: 1000 is ArmorPiercing here and Cunning there. Here zero does
// mean None.
enum class eUpgradeType : int {
    None = 0,
    ArmorPiercing = 1000,
    MaximumDefense = 1001,
    BasicAttackPower = 1002,
    EnemyAttackReduction = 1003,
    Dexterity = 1004,
    GoldPerCoin = 1005,
    Luck = 1006,
    Strength = 1007,
    UpgradePerShield = 1008,
    Vitality = 1009,
    ExperienceGainIncrease = 1010,
    Durability = 1011,
    AttackingGivesHealth = 1012,
    Poison3Turns = 1013,
    LifeRecovery = 1014,
    ArmorRepair = 1015,
    DamageReflection = 1016,
    WeaponDamage = 1017,
    ReduceCooldown = 1018,
};
} // namespace GameEnums
} // namespace morvane
