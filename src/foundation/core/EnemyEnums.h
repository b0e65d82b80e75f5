#pragma once
#include <span>

#include "foundation/core/ContentIds.h"
#include "foundation/core/EnumNames.h"

namespace morvane {

// The enemies: kinds and states.
namespace GameEnums {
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

using GameEnums::eEnemyState;
using GameEnums::eEnemyType;
using GameEnums::eSpecialEnemyState;

// The name tables, as spelt in saved files, logs and text keys, are in EnemyEnums.cpp.
template <> struct EnumNames<GameEnums::eEnemyType> {
    static const std::span<const EnumEntry<GameEnums::eEnemyType>> entries;
};
template <> struct EnumNames<GameEnums::eEnemyState> {
    static const std::span<const EnumEntry<GameEnums::eEnemyState>> entries;
};
template <> struct EnumNames<GameEnums::eSpecialEnemyState> {
    static const std::span<const EnumEntry<GameEnums::eSpecialEnemyState>> entries;
};

} // namespace morvane
