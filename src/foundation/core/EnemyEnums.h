#pragma once
#include <span>

#include "foundation/core/EnumNames.h"

namespace morvane {

// The enemies: kinds and states.
namespace GameEnums {
enum class eEnemyType : int {
    None = -1,
    Regular = 0,
    Boss = 100,
    Spiked = 101,
    Golden = 102,
    Healer = 103,
    Invisible = 104,
    Acidic = 105,
    Flaming = 106,
    Freeze = 107,
    Poisonous = 108,
    Kamikaze = 109,
    Overseer = 110,
    Corrosive = 111,
    Thief = 112,
    Chaotic = 113,
    Mage = 114,
    Assassin = 115,
    Doppelganger = 116,
    Alchemist = 117,
    Unstable = 118,
    Vampire = 119,
    Vengeful = 120,
    Trampling = 121,
    Greasy = 122,
    Alpha = 123,
    Magnetic = 124,
    Brute = 125,
    Armoured = 126,
    Devourer = 127,
    Defiler = 128,
    MeatShield = 129,
    Fleeing = 130,
    Lich = 131,
    Sealer = 132,
    BloodSeeker = 133,
    Unfortunate = 134,
    MimicGrove = 135,
    Blitter = 136,
    PumpkinKing = 137,
    DarkSanta = 138,
};

enum class eEnemyState : int {
    none = -1,
    stand_by = 0,
    ready_for_attack = 1,
};

enum class eSpecialEnemyState : int {
    none = 0,
    doing = 1,
    complete = 2,
};
} // namespace GameEnums

using GameEnums::eEnemyState;
using GameEnums::eEnemyType;
using GameEnums::eSpecialEnemyState;

// The name tables, as spelt in saved files, logs and text keys, are in EnemyEnums.cpp.
template <> struct EnumNames<GameEnums::eEnemyType> {
    static const std::span<const EnumEntry<GameEnums::eEnemyType>> entries;
};
template <> struct EnumNames<GameEnums::eEnemyState> {
    static const std::span<const EnumEntry<GameEnums::eEnemyState>> entries;
};
template <> struct EnumNames<GameEnums::eSpecialEnemyState> {
    static const std::span<const EnumEntry<GameEnums::eSpecialEnemyState>> entries;
};

} // namespace morvane
