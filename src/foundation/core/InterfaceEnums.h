#pragma once
#include <span>

#include "foundation/core/EnumNames.h"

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

using GameEnums::ePopupType;
using GameEnums::Platform;

// The name tables, as spelt in saved files, logs and text keys, are in InterfaceEnums.cpp.
template <> struct EnumNames<GameEnums::ePopupType> {
    static const std::span<const EnumEntry<GameEnums::ePopupType>> entries;
};
template <> struct EnumNames<GameEnums::Platform> {
    static const std::span<const EnumEntry<GameEnums::Platform>> entries;
};

} // namespace morvane
