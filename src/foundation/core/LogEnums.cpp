/*
 * Pairs the log colours with their names and publishes them through EnumNames.
 */
#include "foundation/core/LogEnums.h"

namespace morvane {

namespace {
// Rows run from 0 to 6 in value order, so a row's index equals its value.
constexpr EnumEntry<GameEnums::LogColor> LogColorNames[] = {
    {GameEnums::LogColor::Red, "Red"},         {GameEnums::LogColor::Green, "Green"},
    {GameEnums::LogColor::Blue, "Blue"},       {GameEnums::LogColor::Yellow, "Yellow"},
    {GameEnums::LogColor::Magenta, "Magenta"}, {GameEnums::LogColor::Cyan, "Cyan"},
    {GameEnums::LogColor::White, "White"},
};
} // namespace

const std::span<const EnumEntry<GameEnums::LogColor>> EnumNames<GameEnums::LogColor>::entries{LogColorNames};

} // namespace morvane
