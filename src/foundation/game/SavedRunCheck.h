#pragma once
#include <optional>
#include <string>

namespace morvane {

struct GameInfo;

// Why the saved game's hero cannot play: no hero or class record, a class, race or difficulty
// the tables do not know, a class that is not unlocked, or (for a run to continue) no health
// left. Nothing when it can play. A hero like that would stop the game screen at its first
// frame or turn, every time the file is opened.
std::optional<std::string> SavedHeroProblem(const GameInfo& saved, bool newRun);

// Keeps game_info.json aside like any damaged file, says why and under which name, and drops
// the run and its hero from `saved` (its classes and tutorial marks stay, for the next save).
// Answers the name the file was kept as, "" when it could not be kept aside (also said).
std::string SetAsideUnplayableRun(GameInfo& saved, const std::string& problem);

} // namespace morvane
