/*
 * Supplies the value and name tables for the hero's class, race and damage log causes. Each table
 * is private to this file and is reached through the EnumNames entries span of its enumeration. An
 * enumerator added in the header needs a row here too, or code that walks the entries will not see
 * it.
 */
#include "foundation/core/HeroEnums.h"

namespace morvane {

namespace {
// Rows are in ascending order of value: None (-1) first, then 100 to 109. The strings repeat the
// enumerators letter for letter, including Rouge.
constexpr EnumEntry<GameEnums::eClassType> eClassTypeNames[] = {
    {GameEnums::eClassType::None, "None"},         {GameEnums::eClassType::Adventurer, "Adventurer"},
    {GameEnums::eClassType::Ranger, "Ranger"},     {GameEnums::eClassType::Raider, "Raider"},
    {GameEnums::eClassType::Priest, "Priest"},     {GameEnums::eClassType::Barbarian, "Barbarian"},
    {GameEnums::eClassType::Mage, "Mage"},         {GameEnums::eClassType::Rouge, "Rouge"},
    {GameEnums::eClassType::Paladin, "Paladin"},   {GameEnums::eClassType::Warrior, "Warrior"},
    {GameEnums::eClassType::Assassin, "Assassin"},
};
// Races use the same numbers as classes, so 100 is Human here and Adventurer above; a bare number
// needs its enumeration to mean anything.
constexpr EnumEntry<GameEnums::eRaceType> eRaceTypeNames[] = {
    {GameEnums::eRaceType::None, "None"},
    {GameEnums::eRaceType::Human, "Human"},
    {GameEnums::eRaceType::Elf, "Elf"},
    {GameEnums::eRaceType::Drawf, "Drawf"},
    {GameEnums::eRaceType::Undead, "Undead"},
    {GameEnums::eRaceType::WoodElf, "WoodElf"},
    {GameEnums::eRaceType::Orc, "Orc"},
    {GameEnums::eRaceType::Beastman, "Beastman"},
    {GameEnums::eRaceType::Werewolf, "Werewolf"},
    {GameEnums::eRaceType::Demon, "Demon"},
    {GameEnums::eRaceType::Lizardman, "Lizardman"},
};
// Fourteen causes from 0 to 13 without a None row, so a zero value already reads as EDITOR_TOOL.
constexpr EnumEntry<GameLogType> GameLogTypeNames[] = {
    {GameLogType::EDITOR_TOOL, "EDITOR_TOOL"},
    {GameLogType::GAME_START, "GAME_START"},
    {GameLogType::TURN_COUNT, "TURN_COUNT"},
    {GameLogType::DIE, "DIE"},
    {GameLogType::DAMAGE_FROM_POISON_DEBUFF, "DAMAGE_FROM_POISON_DEBUFF"},
    {GameLogType::DAMAGE_FROM_ACID_POTION, "DAMAGE_FROM_ACID_POTION"},
    {GameLogType::DAMAGE_FROM_FIRE_BLOCK, "DAMAGE_FROM_FIRE_BLOCK"},
    {GameLogType::DAMAGE_FROM_SPIKED, "DAMAGE_FROM_SPIKED"},
    {GameLogType::DAMAGE_FROM_ENEMY_ATTACK, "DAMAGE_FROM_ENEMY_ATTACK"},
    {GameLogType::DAMAGE_FROM_ASSASSIN, "DAMAGE_FROM_ASSASSIN"},
    {GameLogType::DAMAGE_FROM_BLOOD_SEECKER, "DAMAGE_FROM_BLOOD_SEECKER"},
    {GameLogType::DAMAGE_FROM_SNIPER, "DAMAGE_FROM_SNIPER"},
    {GameLogType::DAMAGE_FROM_BRUTE, "DAMAGE_FROM_BRUTE"},
    {GameLogType::DAMAGE_FROM_KAMIKAZE, "DAMAGE_FROM_KAMIKAZE"},
};
} // namespace

// The span only points at the array, which has static storage, so it stays valid for the whole
// process.
const std::span<const EnumEntry<GameEnums::eClassType>> EnumNames<GameEnums::eClassType>::entries{
    eClassTypeNames};
const std::span<const EnumEntry<GameEnums::eRaceType>> EnumNames<GameEnums::eRaceType>::entries{
    eRaceTypeNames};
const std::span<const EnumEntry<GameLogType>> EnumNames<GameLogType>::entries{GameLogTypeNames};

} // namespace morvane
