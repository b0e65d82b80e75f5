#pragma once
#include <span>

#include "foundation/core/EnumNames.h"

namespace morvane {

// The colours of the log lines.
namespace GameEnums {
enum class LogColor : int {
    Red = 0,
    Green = 1,
    Blue = 2,
    Yellow = 3,
    Magenta = 4,
    Cyan = 5,
    White = 6,
};
} // namespace GameEnums

using GameEnums::LogColor;

// The name tables, as spelt in saved files, logs and text keys, are in LogEnums.cpp.
template <> struct EnumNames<GameEnums::LogColor> {
    static const std::span<const EnumEntry<GameEnums::LogColor>> entries;
};

} // namespace morvane
