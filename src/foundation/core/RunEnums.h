#pragma once
#include <span>

#include "foundation/core/EnumNames.h"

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

using GameEnums::eDifficulty;
using GameEnums::eOperator;
using GameEnums::eTurnType;

// The name tables, as spelt in saved files, logs and text keys, are in RunEnums.cpp.
template <> struct EnumNames<GameEnums::eDifficulty> {
    static const std::span<const EnumEntry<GameEnums::eDifficulty>> entries;
};
template <> struct EnumNames<GameEnums::eTurnType> {
    static const std::span<const EnumEntry<GameEnums::eTurnType>> entries;
};
template <> struct EnumNames<GameEnums::eOperator> {
    static const std::span<const EnumEntry<GameEnums::eOperator>> entries;
};

} // namespace morvane
