#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/core/GameEnums.h"

namespace morvane {

// What a headless full-auto run plays: a new hero of this difficulty, class and race (the
// class's own race when none is given), unless the data folder holds a run to continue.
struct AutoRunChoice {
    eDifficulty difficulty = eDifficulty::Normal;
    eClassType classType = eClassType::Adventurer;
    std::optional<eRaceType> raceType;
};

// How a headless full-auto run ended.
enum class eAutoRunEnd : int {
    None = 0,  // still playing
    Over = 1,  // game over
    Stuck = 2, // the board holds no move and no skill is ready
    Stall = 3, // nothing moved on for a long stretch: a fault of the program
};

struct AutoRunReport {
    eAutoRunEnd ended = eAutoRunEnd::None;
    int turns = 0;
    int score = 0;
    int level = 0;
    std::string stallState; // the turn state when the run stalled
};

// Names the command line accepts, in any case; none for anything else.
std::optional<eDifficulty> DifficultyFromName(const std::string& name);
std::optional<eClassType> ClassFromName(const std::string& name);
std::optional<eRaceType> RaceFromName(const std::string& name);
// "Easy, Normal, Hard, VeryHard" and the like, for the messages that refuse a name.
std::string DifficultyNames();
std::string ClassNames();
std::string RaceNames();

// Seconds of unscaled time without any progress after which a run counts as stalled.
inline constexpr double kAutoRunStallSeconds = 600.0;

// Once the title screen is up: continues the data folder's saved run, or creates the hero of
// `choice` and starts a new run on the game screen; from then on watches the run to its end.
// A run that shows no progress for `stallSeconds` of unscaled time ends as stalled.
void StartAutoRunAtTitle(const AutoRunChoice& choice, double stallSeconds = kAutoRunStallSeconds);

// The run's end so far (ended None while it plays).
const AutoRunReport& AutoRunState();
// The run waits for the rank server (its sign-in before the run, its submission after it): a
// headless run then waits in real time for the requests rather than racing frames past them.
bool AutoRunWaitsForNetwork();

// "run over: seed=N turns=T score=S level=L ended=E".
std::string AutoRunSummary(uint64_t seed, const AutoRunReport& report);

} // namespace morvane
