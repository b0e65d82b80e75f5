#pragma once
#include <string_view>

#include "foundation/core/EnumTypes.h"

namespace morvane {

// Sound effect and music ids of the audio library.
// Sound effect and music ids of the audio library.
enum class GameSceneLibrarySounds : int {
    potionstart1 = 0,
    potionstart2 = 1,
    potionstart3 = 2,
    shieldstart1 = 3,
    shieldstart2 = 4,
    shieldstart3 = 5,
    skull1 = 6,
    skull2 = 7,
    skull3 = 8,
    swordstart1 = 9,
    swordstart2 = 10,
    swordstart3 = 11,
    armour1 = 12,
    armour2 = 13,
    coin1 = 14,
    coin2 = 15,
    coin3 = 16,
    damage1 = 17,
    potion1 = 18,
    potion2 = 19,
    potion3 = 20,
    up1 = 21,
    up2 = 22,
    up3 = 23,
    xp1 = 24,
    xp2 = 25,
    xp3 = 26,
    armourbreak1 = 27,
    coinstart1 = 28,
    coinstart2 = 29,
    coinstart3 = 30,
    attackhit1 = 31,
    levelup1 = 32,
    upgrade1 = 33,
    shop1 = 34,
    attackmiss1 = 35,
    blunt1 = 36,
    start1 = 37,
    click1 = 38,
    lose1 = 39,
    shield1 = 40,
    shield2 = 41,
    shield3 = 42,
    crosspath1 = 43,
    appear1 = 44,
    heartbeat = 45,
    pumpkin = 46,
    attackhit2 = 47,
    attackhit3 = 48,
};

enum class GameSceneLibraryMusic : int {
    GameMusic = 0,
    TitleMusic = 1,
    MenuMusic = 2,
};

class SoundTypeConverter {
public:
    // A sound name in any case, or a number; anything else is potionstart1 (0).
    static GameSceneLibrarySounds ConvertString2eSoundType(std::string_view name);
};
} // namespace morvane
