/*
 * Gives the enemy enumerations their values, taking the special kinds from the shared content
 * list.
 */
#pragma once
#include "foundation/core/ContentIds.h"
#include "foundation/core/EnumTypes.h"

namespace morvane {

// The enemies: kinds and states.
namespace GameEnums {
// X(Boss, 100) becomes Boss = 100, which leaves 1 to 99 undeclared.
#define MORVANE_ID_VALUE(name, id) name = id,
enum class eEnemyType : int { None = -1, Regular = 0, MORVANE_SPECIAL_KINDS(MORVANE_ID_VALUE) };

enum class eEnemyState : int {
    none = -1,
    stand_by = 0,
    ready_for_attack = 1,
};

enum class eSpecialEnemyState : int {
    none = 0,
    doing = 1,
    complete = 2,
};
#undef MORVANE_ID_VALUE
} // namespace GameEnums
} // namespace morvane
