/*
 * Defines the name tables of the three enemy enumerations. The table of kinds expands the same
 * list as the enum itself, so a kind added to that list gets its value and its name together,
 * while the two state tables are written by hand and need a new row for each new member.
 */
#include "foundation/core/EnemyEnums.h"

namespace morvane {

namespace {
// The id is not used in a row: X(Boss, 100) becomes {eEnemyType::Boss, "Boss"}.
constexpr EnumEntry<GameEnums::eEnemyType> eEnemyTypeNames[] = {
    {GameEnums::eEnemyType::None, "None"},
    {GameEnums::eEnemyType::Regular, "Regular"}, // then each of the list
#define MORVANE_ID_NAME(name, id) {GameEnums::eEnemyType::name, #name},
    MORVANE_SPECIAL_KINDS(MORVANE_ID_NAME)
#undef MORVANE_ID_NAME
};
constexpr EnumEntry<GameEnums::eEnemyState> eEnemyStateNames[] = {
    {GameEnums::eEnemyState::none, "none"},
    {GameEnums::eEnemyState::stand_by, "stand_by"},
    {GameEnums::eEnemyState::ready_for_attack, "ready_for_attack"},
};
constexpr EnumEntry<GameEnums::eSpecialEnemyState> eSpecialEnemyStateNames[] = {
    {GameEnums::eSpecialEnemyState::none, "none"},
    {GameEnums::eSpecialEnemyState::doing, "doing"},
    {GameEnums::eSpecialEnemyState::complete, "complete"},
};
} // namespace

const std::span<const EnumEntry<GameEnums::eEnemyType>> EnumNames<GameEnums::eEnemyType>::entries{
    eEnemyTypeNames};
const std::span<const EnumEntry<GameEnums::eEnemyState>> EnumNames<GameEnums::eEnemyState>::entries{
    eEnemyStateNames};
const std::span<const EnumEntry<GameEnums::eSpecialEnemyState>>
    EnumNames<GameEnums::eSpecialEnemyState>::entries{eSpecialEnemyStateNames};

} // namespace morvane
