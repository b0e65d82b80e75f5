#pragma once
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/EnumTypes.h"

namespace morvane {

struct CharacterInfo;

// The home screen's start without its screen: the class is unlocked if need be, a new hero of
// it (with the race given, else its own) replaces any saved run, and the saved game is written.
// Answers the hero, or null when the class could not be set up.
std::shared_ptr<CharacterInfo> PrepareNewRun(eClassType classType, eDifficulty difficulty,
                                             std::optional<eRaceType> raceType, const std::string& nickname);

} // namespace morvane
