#pragma once
#include <span>

#include "foundation/core/ContentIds.h"
#include "foundation/core/EnumNames.h"

namespace morvane {

// The skills: active, passive and their kind.
namespace GameEnums {
#define MORVANE_ID_VALUE(name, id) name = id,
enum class eSkill : int { NONE = 0, MORVANE_ACTIVE_SKILLS(MORVANE_ID_VALUE) };

enum class ePassiveSkill : int { NONE = -1, MORVANE_PASSIVE_SKILLS(MORVANE_ID_VALUE) };
#undef MORVANE_ID_VALUE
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
