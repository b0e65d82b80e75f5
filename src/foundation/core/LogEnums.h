#pragma once
#include "foundation/core/EnumTypes.h"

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
} // namespace morvane
