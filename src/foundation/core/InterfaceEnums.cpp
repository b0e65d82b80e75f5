/*
 * Holds the name tables of the popup types and platform game services, published as EnumNames
 * spans.
 */
#include "foundation/core/InterfaceEnums.h"

namespace morvane {

namespace {
// NONE is -1, so a zero value is ITEM_SHOP and not the absence of a popup.
constexpr EnumEntry<GameEnums::ePopupType> ePopupTypeNames[] = {
    {GameEnums::ePopupType::NONE, "NONE"},
    {GameEnums::ePopupType::ITEM_SHOP, "ITEM_SHOP"},
    {GameEnums::ePopupType::LEVEL_UP, "LEVEL_UP"},
    {GameEnums::ePopupType::UPGRADE, "UPGRADE"},
};
// There is no none row here; zero is GPGS.
constexpr EnumEntry<GameEnums::Platform> PlatformNames[] = {
    {GameEnums::Platform::GPGS, "GPGS"},
    {GameEnums::Platform::GameCenter, "GameCenter"},
    {GameEnums::Platform::Editor, "Editor"},
    {GameEnums::Platform::PC, "PC"},
};
} // namespace

const std::span<const EnumEntry<GameEnums::ePopupType>> EnumNames<GameEnums::ePopupType>::entries{
    ePopupTypeNames};
const std::span<const EnumEntry<GameEnums::Platform>> EnumNames<GameEnums::Platform>::entries{PlatformNames};

} // namespace morvane
