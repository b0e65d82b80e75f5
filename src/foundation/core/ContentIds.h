#pragma once

// Written by tools/content/generate.py from its lists of skills and special enemies; edit
// those and re-run it. X(name, id) for each, in id order: the enums (SkillEnums.h,
// EnemyEnums.h) and their name tables are made from these lists; the registries, the
// content check and the test tables use the names and the ranges.
// clang-format off
#define MORVANE_PASSIVE_SKILLS(X) \
    X(Charisma, 2000) \
    X(WeaponDamage, 2001) \
    X(Defense, 2002) \
    X(Dexterity, 2003) \
    X(Luck, 2004) \
    X(Strength, 2005) \
    X(Vitality, 2006)

#define MORVANE_ACTIVE_SKILLS(X) \
    X(BOOST_DAMAGE, 2007) \
    X(BOOST_HEALTH, 2008) \
    X(COUNTERATTACK, 2009) \
    X(DAZZLE, 2010) \
    X(EARTHQUAKE, 2011) \
    X(ENCHANT, 2012) \
    X(EXPLOSIVE_ARMOR, 2013) \
    X(EXPLOSIVE_POTION, 2014) \
    X(FIREBALL, 2015) \
    X(FREEZE, 2016) \
    X(GOLDEN_TOUCH, 2017) \
    X(HEAL, 2018) \
    X(MANA_POTION, 2019) \
    X(REPAIR, 2020) \
    X(SCAVENGE, 2021) \
    X(SHATTER, 2022) \
    X(SKILL_ELIXIR, 2023) \
    X(STEAL, 2024) \
    X(TELEPORT, 2025) \
    X(TRAP, 2026) \
    X(TRASURE_CHAMBER, 2027) \
    X(TRASURE, 2028) \
    X(SLASH, 2029) \
    X(BOOST_ARMOR, 2030) \
    X(BOOST_GOLD, 2031) \
    X(DISARM, 2032) \
    X(BIG_GAME_HUNTER, 2033) \
    X(BANISH, 2034) \
    X(EXORCISE, 2035) \
    X(MAGIC_SWORD, 2036) \
    X(CHARGE, 2037) \
    X(VOLLERY, 2038) \
    X(WISH, 2039) \
    X(BERSERK, 2040) \
    X(RUNE, 2041) \
    X(GREED, 2042) \
    X(LAST_STAND, 2043) \
    X(HASTE, 2044) \
    X(MASOCHISM, 2045)

#define MORVANE_SPECIAL_KINDS(X) \
    X(Boss, 100) \
    X(Spiked, 101) \
    X(Golden, 102) \
    X(Healer, 103) \
    X(Invisible, 104) \
    X(Acidic, 105) \
    X(Flaming, 106) \
    X(Freeze, 107) \
    X(Poisonous, 108) \
    X(Kamikaze, 109) \
    X(Overseer, 110) \
    X(Corrosive, 111) \
    X(Thief, 112) \
    X(Chaotic, 113) \
    X(Mage, 114) \
    X(Assassin, 115) \
    X(Doppelganger, 116) \
    X(Alchemist, 117) \
    X(Unstable, 118) \
    X(Vampire, 119) \
    X(Vengeful, 120) \
    X(Trampling, 121) \
    X(Greasy, 122) \
    X(Alpha, 123) \
    X(Magnetic, 124) \
    X(Brute, 125) \
    X(Armoured, 126) \
    X(Devourer, 127) \
    X(Defiler, 128) \
    X(MeatShield, 129) \
    X(Fleeing, 130) \
    X(Lich, 131) \
    X(Sealer, 132) \
    X(BloodSeeker, 133) \
    X(Unfortunate, 134) \
    X(MimicGrove, 135) \
    X(Blitter, 136) \
    X(PumpkinKing, 137) \
    X(DarkSanta, 138)
// clang-format on

namespace morvane::content {

// First and last ids; the weighted pool of special kinds ends where the seasonal ones begin.
inline constexpr int kFirstPassiveSkill = 2000;
inline constexpr int kLastPassiveSkill = 2006;
inline constexpr int kFirstActiveSkill = 2007;
inline constexpr int kLastActiveSkill = 2045;
inline constexpr int kFirstSpecialKind = 100;
inline constexpr int kLastSpecialKind = 138;
inline constexpr int kLastWeightedSpecialKind = 136;

} // namespace morvane::content
