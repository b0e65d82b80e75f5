/*
 * Maps sound effect and music ids to their names and turns a text into a sound effect id. The two
 * tables are published as EnumNames spans, while the converter goes through ParseEnum and replaces
 * a failed parse with a default sound. Music has a table but no converter here.
 */
#include "foundation/core/SoundEnums.h"

namespace morvane {

namespace {
// Forty-nine rows in value order from 0 to 48, so index and value agree. Numbered variants are not
// always neighbours: attackhit1 is 31, while attackhit2 and attackhit3 are 47 and 48. Adding 1 to
// attackhit1 gives levelup1, so choose variants by enumerator and not by arithmetic.
constexpr EnumEntry<GameSceneLibrarySounds> GameSceneLibrarySoundsNames[] = {
    {GameSceneLibrarySounds::potionstart1, "potionstart1"},
    {GameSceneLibrarySounds::potionstart2, "potionstart2"},
    {GameSceneLibrarySounds::potionstart3, "potionstart3"},
    {GameSceneLibrarySounds::shieldstart1, "shieldstart1"},
    {GameSceneLibrarySounds::shieldstart2, "shieldstart2"},
    {GameSceneLibrarySounds::shieldstart3, "shieldstart3"},
    {GameSceneLibrarySounds::skull1, "skull1"},
    {GameSceneLibrarySounds::skull2, "skull2"},
    {GameSceneLibrarySounds::skull3, "skull3"},
    {GameSceneLibrarySounds::swordstart1, "swordstart1"},
    {GameSceneLibrarySounds::swordstart2, "swordstart2"},
    {GameSceneLibrarySounds::swordstart3, "swordstart3"},
    {GameSceneLibrarySounds::armour1, "armour1"},
    {GameSceneLibrarySounds::armour2, "armour2"},
    {GameSceneLibrarySounds::coin1, "coin1"},
    {GameSceneLibrarySounds::coin2, "coin2"},
    {GameSceneLibrarySounds::coin3, "coin3"},
    {GameSceneLibrarySounds::damage1, "damage1"},
    {GameSceneLibrarySounds::potion1, "potion1"},
    {GameSceneLibrarySounds::potion2, "potion2"},
    {GameSceneLibrarySounds::potion3, "potion3"},
    {GameSceneLibrarySounds::up1, "up1"},
    {GameSceneLibrarySounds::up2, "up2"},
    {GameSceneLibrarySounds::up3, "up3"},
    {GameSceneLibrarySounds::xp1, "xp1"},
    {GameSceneLibrarySounds::xp2, "xp2"},
    {GameSceneLibrarySounds::xp3, "xp3"},
    {GameSceneLibrarySounds::armourbreak1, "armourbreak1"},
    {GameSceneLibrarySounds::coinstart1, "coinstart1"},
    {GameSceneLibrarySounds::coinstart2, "coinstart2"},
    {GameSceneLibrarySounds::coinstart3, "coinstart3"},
    {GameSceneLibrarySounds::attackhit1, "attackhit1"},
    {GameSceneLibrarySounds::levelup1, "levelup1"},
    {GameSceneLibrarySounds::upgrade1, "upgrade1"},
    {GameSceneLibrarySounds::shop1, "shop1"},
    {GameSceneLibrarySounds::attackmiss1, "attackmiss1"},
    {GameSceneLibrarySounds::blunt1, "blunt1"},
    {GameSceneLibrarySounds::start1, "start1"},
    {GameSceneLibrarySounds::click1, "click1"},
    {GameSceneLibrarySounds::lose1, "lose1"},
    {GameSceneLibrarySounds::shield1, "shield1"},
    {GameSceneLibrarySounds::shield2, "shield2"},
    {GameSceneLibrarySounds::shield3, "shield3"},
    {GameSceneLibrarySounds::crosspath1, "crosspath1"},
    {GameSceneLibrarySounds::appear1, "appear1"},
    {GameSceneLibrarySounds::heartbeat, "heartbeat"},
    {GameSceneLibrarySounds::pumpkin, "pumpkin"},
    {GameSceneLibrarySounds::attackhit2, "attackhit2"},
    {GameSceneLibrarySounds::attackhit3, "attackhit3"},
};
// Music ids start again at 0, so a number alone does not tell whether it means a sound effect or a
// piece of music.
constexpr EnumEntry<GameSceneLibraryMusic> GameSceneLibraryMusicNames[] = {
    {GameSceneLibraryMusic::GameMusic, "GameMusic"},
    {GameSceneLibraryMusic::TitleMusic, "TitleMusic"},
    {GameSceneLibraryMusic::MenuMusic, "MenuMusic"},
};
} // namespace

// The spans refer to the arrays above without copying them; a row added there appears in the
// entries without any change here.
const std::span<const EnumEntry<GameSceneLibrarySounds>> EnumNames<GameSceneLibrarySounds>::entries{
    GameSceneLibrarySoundsNames};
const std::span<const EnumEntry<GameSceneLibraryMusic>> EnumNames<GameSceneLibraryMusic>::entries{
    GameSceneLibraryMusicNames};

GameSceneLibrarySounds SoundTypeConverter::ConvertString2eSoundType(std::string_view name) {
    // An empty optional means the text could not be read as a sound. Unlike the buff and debuff
    // lookups, no IsDefined test follows, so whatever value ParseEnum yields is passed on.
    auto parsed = ParseEnum<GameSceneLibrarySounds>(name);
    // The default is itself a real sound, so a caller cannot tell a failed parse from a request
    // for potionstart1.
    return parsed ? *parsed : GameSceneLibrarySounds::potionstart1;
}

} // namespace morvane
