#pragma once
#include "foundation/core/EnumTypes.h"

namespace morvane {

// The interface: popups and the platform game service.
namespace GameEnums {
enum class ePopupType : int {
    NONE = -1,
    ITEM_SHOP = 0,
    LEVEL_UP = 1,
    UPGRADE = 2,
};

// The platform game service in use.
enum class Platform : int {
    GPGS = 0,
    GameCenter = 1,
    Editor = 2,
    PC = 3,
};
} // namespace GameEnums
} // namespace morvane
