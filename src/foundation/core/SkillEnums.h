#pragma once
#include <span>

#include "foundation/core/EnumNames.h"

namespace morvane {

// The skills: active, passive and their kind.
namespace GameEnums {
enum class eSkill : int {
    NONE = 0,
    BOOST_DAMAGE = 2007,
    BOOST_HEALTH = 2008,
    COUNTERATTACK = 2009,
    DAZZLE = 2010,
    EARTHQUAKE = 2011,
    ENCHANT = 2012,
    EXPLOSIVE_ARMOR = 2013,
    EXPLOSIVE_POTION = 2014,
    FIREBALL = 2015,
    FREEZE = 2016,
    GOLDEN_TOUCH = 2017,
    HEAL = 2018,
    MANA_POTION = 2019,
    REPAIR = 2020,
    SCAVENGE = 2021,
    SHATTER = 2022,
    SKILL_ELIXIR = 2023,
    STEAL = 2024,
    TELEPORT = 2025,
    TRAP = 2026,
    TRASURE_CHAMBER = 2027,
    TRASURE = 2028,
    SLASH = 2029,
    BOOST_ARMOR = 2030,
    BOOST_GOLD = 2031,
    DISARM = 2032,
    BIG_GAME_HUNTER = 2033,
    BANISH = 2034,
    EXORCISE = 2035,
    MAGIC_SWORD = 2036,
    CHARGE = 2037,
    VOLLERY = 2038,
    WISH = 2039,
    BERSERK = 2040,
    RUNE = 2041,
    GREED = 2042,
    LAST_STAND = 2043,
    HASTE = 2044,
    MASOCHISM = 2045,
};

enum class ePassiveSkill : int {
    NONE = -1,
    Charisma = 2000,
    WeaponDamage = 2001,
    Defense = 2002,
    Dexterity = 2003,
    Luck = 2004,
    Strength = 2005,
    Vitality = 2006,
};
} // namespace GameEnums

// Kind of a skill; the skill classes take it as their own eSkillType.
enum class eSkillType : int {
    none = -1,
    passive = 0,
    active = 1,
    scroll = 2,
};

using GameEnums::ePassiveSkill;
using GameEnums::eSkill;

// The name tables, as spelt in saved files, logs and text keys, are in SkillEnums.cpp.
template <> struct EnumNames<GameEnums::eSkill> {
    static const std::span<const EnumEntry<GameEnums::eSkill>> entries;
};
template <> struct EnumNames<GameEnums::ePassiveSkill> {
    static const std::span<const EnumEntry<GameEnums::ePassiveSkill>> entries;
};
template <> struct EnumNames<eSkillType> { static const std::span<const EnumEntry<eSkillType>> entries; };

} // namespace morvane
