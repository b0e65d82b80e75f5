#pragma once
#include "foundation/core/EnumTypes.h"

namespace morvane {

// The hero: class, race and the causes of the damage log.
namespace GameEnums {
enum class eClassType : int {
    None = -1,
    Adventurer = 100,
    Ranger = 101,
    Raider = 102,
    Priest = 103,
    Barbarian = 104,
    Mage = 105,
    Rouge = 106,
    Paladin = 107,
    Warrior = 108,
    Assassin = 109,
};

enum class eRaceType : int {
    None = -1,
    Human = 100,
    Elf = 101,
    Drawf = 102,
    Undead = 103,
    WoodElf = 104,
    Orc = 105,
    Beastman = 106,
    Werewolf = 107,
    Demon = 108,
    Lizardman = 109,
};
} // namespace GameEnums

// Cause of a change of the hero's health, as the damage log records it.
enum class GameLogType : int {
    EDITOR_TOOL = 0,
    GAME_START = 1,
    TURN_COUNT = 2,
    DIE = 3,
    DAMAGE_FROM_POISON_DEBUFF = 4,
    DAMAGE_FROM_ACID_POTION = 5,
    DAMAGE_FROM_FIRE_BLOCK = 6,
    DAMAGE_FROM_SPIKED = 7,
    DAMAGE_FROM_ENEMY_ATTACK = 8,
    DAMAGE_FROM_ASSASSIN = 9,
    DAMAGE_FROM_BLOOD_SEECKER = 10,
    DAMAGE_FROM_SNIPER = 11,
    DAMAGE_FROM_BRUTE = 12,
    DAMAGE_FROM_KAMIKAZE = 13,
};
} // namespace morvane
