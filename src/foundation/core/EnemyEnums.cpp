#include "foundation/core/EnemyEnums.h"

namespace morvane {

namespace {
constexpr EnumEntry<GameEnums::eEnemyType> eEnemyTypeNames[] = {
    {GameEnums::eEnemyType::None, "None"},
    {GameEnums::eEnemyType::Regular, "Regular"},
    {GameEnums::eEnemyType::Boss, "Boss"},
    {GameEnums::eEnemyType::Spiked, "Spiked"},
    {GameEnums::eEnemyType::Golden, "Golden"},
    {GameEnums::eEnemyType::Healer, "Healer"},
    {GameEnums::eEnemyType::Invisible, "Invisible"},
    {GameEnums::eEnemyType::Acidic, "Acidic"},
    {GameEnums::eEnemyType::Flaming, "Flaming"},
    {GameEnums::eEnemyType::Freeze, "Freeze"},
    {GameEnums::eEnemyType::Poisonous, "Poisonous"},
    {GameEnums::eEnemyType::Kamikaze, "Kamikaze"},
    {GameEnums::eEnemyType::Overseer, "Overseer"},
    {GameEnums::eEnemyType::Corrosive, "Corrosive"},
    {GameEnums::eEnemyType::Thief, "Thief"},
    {GameEnums::eEnemyType::Chaotic, "Chaotic"},
    {GameEnums::eEnemyType::Mage, "Mage"},
    {GameEnums::eEnemyType::Assassin, "Assassin"},
    {GameEnums::eEnemyType::Doppelganger, "Doppelganger"},
    {GameEnums::eEnemyType::Alchemist, "Alchemist"},
    {GameEnums::eEnemyType::Unstable, "Unstable"},
    {GameEnums::eEnemyType::Vampire, "Vampire"},
    {GameEnums::eEnemyType::Vengeful, "Vengeful"},
    {GameEnums::eEnemyType::Trampling, "Trampling"},
    {GameEnums::eEnemyType::Greasy, "Greasy"},
    {GameEnums::eEnemyType::Alpha, "Alpha"},
    {GameEnums::eEnemyType::Magnetic, "Magnetic"},
    {GameEnums::eEnemyType::Brute, "Brute"},
    {GameEnums::eEnemyType::Armoured, "Armoured"},
    {GameEnums::eEnemyType::Devourer, "Devourer"},
    {GameEnums::eEnemyType::Defiler, "Defiler"},
    {GameEnums::eEnemyType::MeatShield, "MeatShield"},
    {GameEnums::eEnemyType::Fleeing, "Fleeing"},
    {GameEnums::eEnemyType::Lich, "Lich"},
    {GameEnums::eEnemyType::Sealer, "Sealer"},
    {GameEnums::eEnemyType::BloodSeeker, "BloodSeeker"},
    {GameEnums::eEnemyType::Unfortunate, "Unfortunate"},
    {GameEnums::eEnemyType::MimicGrove, "MimicGrove"},
    {GameEnums::eEnemyType::Blitter, "Blitter"},
    {GameEnums::eEnemyType::PumpkinKing, "PumpkinKing"},
    {GameEnums::eEnemyType::DarkSanta, "DarkSanta"},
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
