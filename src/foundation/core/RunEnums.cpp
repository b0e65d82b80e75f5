/*
 * Provides the names for difficulties, turn sides and formula operators through EnumNames spans.
 */
#include "foundation/core/RunEnums.h"

namespace morvane {

namespace {
// BalanceManager puts the lower-cased difficulty name into its resource paths, so renaming a row
// also means renaming those resources.
constexpr EnumEntry<GameEnums::eDifficulty> eDifficultyNames[] = {
    {GameEnums::eDifficulty::None, "None"},         {GameEnums::eDifficulty::Easy, "Easy"},
    {GameEnums::eDifficulty::Normal, "Normal"},     {GameEnums::eDifficulty::Hard, "Hard"},
    {GameEnums::eDifficulty::VeryHard, "VeryHard"},
};
constexpr EnumEntry<GameEnums::eTurnType> eTurnTypeNames[] = {
    {GameEnums::eTurnType::Player, "Player"},
    {GameEnums::eTurnType::Enemy, "Enemy"},
};
// MathUtill::Calc has a case for each of these four; a new operator needs one there too, or Calc
// throws.
constexpr EnumEntry<GameEnums::eOperator> eOperatorNames[] = {
    {GameEnums::eOperator::Add, "Add"},
    {GameEnums::eOperator::Subtract, "Subtract"},
    {GameEnums::eOperator::Multiply, "Multiply"},
    {GameEnums::eOperator::Divide, "Divide"},
};
} // namespace

const std::span<const EnumEntry<GameEnums::eDifficulty>> EnumNames<GameEnums::eDifficulty>::entries{
    eDifficultyNames};
const std::span<const EnumEntry<GameEnums::eTurnType>> EnumNames<GameEnums::eTurnType>::entries{
    eTurnTypeNames};
const std::span<const EnumEntry<GameEnums::eOperator>> EnumNames<GameEnums::eOperator>::entries{
    eOperatorNames};

} // namespace morvane
