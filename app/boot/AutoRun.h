#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/core/EnumTypes.h"

namespace morvane {

// What a full-auto run plays: a new hero of this difficulty (Normal when none is given), class
// (Adventurer) and race (the class's own), unless the data folder holds a run to continue.
struct AutoRunChoice {
    std::optional<eDifficulty> difficulty;
    std::optional<eClassType> classType;
    std::optional<eRaceType> raceType;
};

// How a headless full-auto run ended.
enum class eAutoRunEnd : int {
    None = 0,       // still playing
    Over = 1,       // game over
    Stuck = 2,      // the board holds no move and no skill is ready
    Stall = 3,      // nothing moved on for a long stretch: a fault of the program
    Frames = 4,     // --frames stopped it before its end
    Unplayable = 5, // the run could not be set up or the game screen refused it
};

struct AutoRunReport {
    eAutoRunEnd ended = eAutoRunEnd::None;
    int turns = 0;
    int score = 0;
    int level = 0;
    std::string stallState; // the turn state when the run stalled
    std::string refusal;    // why the run could not be played
};

// Names the command line accepts, in any case: the tables' names ("Rogue", "Wood Elf") and the
// code's own spellings ("Rouge", "WoodElf"); none for anything else.
std::optional<eDifficulty> DifficultyFromName(const std::string& name);
std::optional<eClassType> ClassFromName(const std::string& name);
std::optional<eRaceType> RaceFromName(const std::string& name);
// "Easy, Normal, Hard, VeryHard" and the like, for the messages that refuse a name.
std::string DifficultyNames();
std::string ClassNames();
std::string RaceNames();
// The name the tables give a class or race, as the player reads it.
std::string ClassName(eClassType type);
std::string RaceName(eRaceType type);

// Seconds of unscaled time without any progress after which a run counts as stalled, and the
// range --stall-seconds accepts: a healthy run sits still for two and a half seconds at most
// (a popup's choice under a stopped clock), so a shorter limit would call it stalled.
inline constexpr double kAutoRunStallSeconds = 600.0;
inline constexpr int kAutoRunMinStallSeconds = 10;
inline constexpr int kAutoRunMaxStallSeconds = 100000;

// Once the title screen is up: continues the data folder's saved run, or creates the hero of
// `choice` and starts a new run on the game screen; from then on watches the run to its end.
// A run that shows no progress for `stallSeconds` of unscaled time ends as stalled.
void StartAutoRunAtTitle(const AutoRunChoice& choice, double stallSeconds = kAutoRunStallSeconds);

// The run's end so far (ended None while it plays).
const AutoRunReport& AutoRunState();
// The run waits for the rank server (its sign-in before the run, its submission after it): a
// headless run then waits in real time for the requests rather than racing frames past them.
bool AutoRunWaitsForNetwork();
// The run was stopped before its end by the frame limit.
void MarkAutoRunStoppedByFrames();

// "run over: seed=N turns=T score=S level=L ended=E".
std::string AutoRunSummary(uint64_t seed, const AutoRunReport& report);

} // namespace morvane
