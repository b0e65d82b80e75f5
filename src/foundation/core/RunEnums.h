#pragma once
#include "foundation/core/EnumTypes.h"

namespace morvane {

// The run: difficulty, whose turn it is, and the operators of the balance formulas.
namespace GameEnums {
enum class eDifficulty : int {
    None = -1,
    Easy = 0,
    Normal = 1,
    Hard = 2,
    VeryHard = 3,
};

enum class eTurnType : int {
    Player = 0,
    Enemy = 1,
};

enum class eOperator : int {
    Add = 0,
    Subtract = 1,
    Multiply = 2,
    Divide = 3,
};
} // namespace GameEnums
} // namespace morvane
