#pragma once
#include <string_view>
#include <vector>

#include "foundation/core/EnumTypes.h"

namespace morvane {

// The blocks of the board: kinds, buffs and debuffs, states, movers and guides.
namespace GameEnums {
// Block buffs, bit flags (there is no flag 1).
enum class eBuff : int {
    None = 0,
    BoostGold = 2,
    BoostShield = 4,
    BoostPotion = 8,
    BoostWeapon = 16,
};

// Block and hero debuffs, bit flags (no flag 1, no flag 4096).
enum class eDebuff : int {
    None = 0,
    CounterAttack = 2,
    Flame = 4,
    Freeze = 8,
    Poison = 16,
    Broken = 32,
    FireBreath = 64,
    Cripple = 128,
    Shackles = 256,
    Weak = 512,
    Fracture = 1024,
    Unfortunate = 2048,
    Lockdown = 8192,
};

enum class eBlockType : int {
    none = -1,
    coin = 0,
    enemy = 1,
    potion = 2,
    shield = 3,
    sword = 4,
    chain = 5,
    trophy = 6,
    pumpkin = 7,
    dark_gift = 8,
};

enum class eBlockState : int {
    none = -1,
    ready = 0,
    moving = 1,
};

enum class eBlockGuideDefaultBlockType : int {
    potion = 0,
    potion_boost = 1,
    mana_potion = 2,
    acidic_potion = 3,
    explosive_potion = 4,
    axe = 5,
    axe_boost = 6,
    broken_axe = 7,
    magic_axe = 8,
    magic_axe_boost = 9,
    arrow = 10,
    arrow_boost = 11,
    broken_arrow = 12,
    coin = 13,
    coin_boost = 14,
    reliquary = 15,
    shield = 16,
    shield_boost = 17,
    broken_shield = 18,
    enemy_appear = 19,
    enemy_ready_to_attack = 20,
    enemy_immune = 21,
    mimic_groove_clone = 22,
    chain = 23,
    tropy = 24,
    pumpkin = 25,
    pumpkin_minion = 26,
    dark_gift = 27,
};

enum class eMoverType : int {
    none = -1,
    coin = 0,
    shield = 1,
    potion = 2,
    mana_potion = 3,
    exp = 4,
    acidic_potion = 5,
    pumpkin = 6,
};

enum class ePotionType : int {
    Health = 0,
    Acidic = 1,
    Explosive = 2,
    Mana = 3,
    Exp = 4,
    Pumpkin = 5,
};

enum class eWeaponType : int {
    nonw = -1,
    sword = 0,
    arrow = 1,
    magic_sword = 2,
};
} // namespace GameEnums

namespace GameEnums {
// Name lookup ignoring case and surrounding blanks, or a decimal number; only a declared value
// is answered, anything else is None (so is a comma list, which reads as a combination).
eBuff GetBuffFromString(std::string_view buffName);
eDebuff GetDebuffFromString(std::string_view debuffName);
eBuff AddBuff(eBuff current, eBuff added);
eDebuff AddDebuff(eDebuff current, eDebuff added);
// Every declared flag sharing a bit with the composite, ascending; None and undeclared bits dropped.
std::vector<eBuff> SeparateCompositeBuff(eBuff composite);
std::vector<eDebuff> SeparateCompositeDebuff(eDebuff composite);
eBuff CombineSeparateBuff(const std::vector<eBuff>& buffs);
eDebuff CombineSeparateDebuff(const std::vector<eDebuff>& debuffs);

constexpr eBuff operator|(eBuff a, eBuff b) {
    return eBuff(int(a) | int(b));
}
constexpr eBuff operator&(eBuff a, eBuff b) {
    return eBuff(int(a) & int(b));
}
constexpr eDebuff operator|(eDebuff a, eDebuff b) {
    return eDebuff(int(a) | int(b));
}
constexpr eDebuff operator&(eDebuff a, eDebuff b) {
    return eDebuff(int(a) & int(b));
}
} // namespace GameEnums
} // namespace morvane
