#pragma once
#include "foundation/core/ContentIds.h"
#include "foundation/core/EnumTypes.h"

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
} // namespace morvane
