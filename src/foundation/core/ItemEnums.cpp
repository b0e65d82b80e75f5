/*
 * Lists the names of item types, flask types, flasks and upgrades beside their values, and
 * publishes each list through EnumNames. The arrays stay local to this file, and other code sees
 * them as read-only spans. Rows follow the ascending order of the values in the header; a new
 * enumerator belongs at its place in that order.
 */
#include "foundation/core/ItemEnums.h"

namespace morvane {

namespace {
// The none row comes first with -1, so a row's index is its value plus one: weapon (2) is at index
// 3.
constexpr EnumEntry<GameEnums::eItemType> eItemTypeNames[] = {
    {GameEnums::eItemType::none, "none"},     {GameEnums::eItemType::helmet, "helmet"},
    {GameEnums::eItemType::armor, "armor"},   {GameEnums::eItemType::weapon, "weapon"},
    {GameEnums::eItemType::shield, "shield"}, {GameEnums::eItemType::accessory, "accessory"},
};
// Only two kinds exist and neither stands for "no type".
constexpr EnumEntry<GameEnums::eFlaskType> eFlaskTypeNames[] = {
    {GameEnums::eFlaskType::Perk, "Perk"},
    {GameEnums::eFlaskType::Flaw, "Flaw"},
};
// Twenty rows without a gap, from 1000 to 1019, so index and value differ by 1000: Tough (1008) is
// at index 8. No row stands for an empty choice.
constexpr EnumEntry<GameEnums::eFlask> eFlaskNames[] = {
    {GameEnums::eFlask::Cunning, "Cunning"},   {GameEnums::eFlask::Strong, "Strong"},
    {GameEnums::eFlask::Gifted, "Gifted"},     {GameEnums::eFlask::Intimidating, "Intimidating"},
    {GameEnums::eFlask::Faithful, "Faithful"}, {GameEnums::eFlask::Daring, "Daring"},
    {GameEnums::eFlask::Agile, "Agile"},       {GameEnums::eFlask::Frugal, "Frugal"},
    {GameEnums::eFlask::Tough, "Tough"},       {GameEnums::eFlask::Unexpected, "Unexpected"},
    {GameEnums::eFlask::Sneaky, "Sneaky"},     {GameEnums::eFlask::Reckless, "Reckless"},
    {GameEnums::eFlask::Frail, "Frail"},       {GameEnums::eFlask::Zealous, "Zealous"},
    {GameEnums::eFlask::Cautious, "Cautious"}, {GameEnums::eFlask::Cocky, "Cocky"},
    {GameEnums::eFlask::Slim, "Slim"},         {GameEnums::eFlask::Clumsy, "Clumsy"},
    {GameEnums::eFlask::Noisy, "Noisy"},       {GameEnums::eFlask::Confused, "Confused"},
};
// None is 0 and the rest start at 1000, so the values jump after the first row. ReduceCooldown
// (1018) is therefore at index 19, and an upgrade's value cannot serve as an index.
constexpr EnumEntry<GameEnums::eUpgradeType> eUpgradeTypeNames[] = {
    {GameEnums::eUpgradeType::None, "None"},
    {GameEnums::eUpgradeType::ArmorPiercing, "ArmorPiercing"},
    {GameEnums::eUpgradeType::MaximumDefense, "MaximumDefense"},
    {GameEnums::eUpgradeType::BasicAttackPower, "BasicAttackPower"},
    {GameEnums::eUpgradeType::EnemyAttackReduction, "EnemyAttackReduction"},
    {GameEnums::eUpgradeType::Dexterity, "Dexterity"},
    {GameEnums::eUpgradeType::GoldPerCoin, "GoldPerCoin"},
    {GameEnums::eUpgradeType::Luck, "Luck"},
    {GameEnums::eUpgradeType::Strength, "Strength"},
    {GameEnums::eUpgradeType::UpgradePerShield, "UpgradePerShield"},
    {GameEnums::eUpgradeType::Vitality, "Vitality"},
    {GameEnums::eUpgradeType::ExperienceGainIncrease, "ExperienceGainIncrease"},
    {GameEnums::eUpgradeType::Durability, "Durability"},
    {GameEnums::eUpgradeType::AttackingGivesHealth, "AttackingGivesHealth"},
    {GameEnums::eUpgradeType::Poison3Turns, "Poison3Turns"},
    {GameEnums::eUpgradeType::LifeRecovery, "LifeRecovery"},
    {GameEnums::eUpgradeType::ArmorRepair, "ArmorRepair"},
    {GameEnums::eUpgradeType::DamageReflection, "DamageReflection"},
    {GameEnums::eUpgradeType::WeaponDamage, "WeaponDamage"},
    {GameEnums::eUpgradeType::ReduceCooldown, "ReduceCooldown"},
};
} // namespace

// These spans and their arrays are constant-initialised, so static initialisers in other files can
// already read them.
const std::span<const EnumEntry<GameEnums::eItemType>> EnumNames<GameEnums::eItemType>::entries{
    eItemTypeNames};
const std::span<const EnumEntry<GameEnums::eFlaskType>> EnumNames<GameEnums::eFlaskType>::entries{
    eFlaskTypeNames};
const std::span<const EnumEntry<GameEnums::eFlask>> EnumNames<GameEnums::eFlask>::entries{eFlaskNames};
const std::span<const EnumEntry<GameEnums::eUpgradeType>> EnumNames<GameEnums::eUpgradeType>::entries{
    eUpgradeTypeNames};

} // namespace morvane
