#pragma once
#include <string_view>

namespace morvane {

// Numbers read back from a saved run are bounded to what the tables and the rules can produce
// before anything computes with them, so that an edited or damaged file plays a sane run instead
// of overflowing. Every loader bounds each number it reads through SavedBound; a range used by
// more than one loader is named in savedRange.
struct SavedRange {
    int low;
    int high;
};

namespace savedRange {
// An enemy's damage, armour and health: the balance curves stay far below this at any turn, and
// doubling it (the Assassin) or adding one (the BloodSeeker) cannot overflow.
inline constexpr SavedRange kEnemyStat{0, 1'000'000};
// The count of the counting kinds: set to 5 and counted down to 0.
inline constexpr SavedRange kCountdown{0, 5};
// How many times a reliquary has come back.
inline constexpr SavedRange kReliquaryGeneration{0, 1'000'000};
// An effect's damage per turn and its stack: their product stays inside an int.
inline constexpr SavedRange kEffectDamage{0, 1'000'000};
inline constexpr SavedRange kEffectStack{1, 1'000};
// A block effect's duration: at most 3; an endless one (-1) that counts down goes below.
inline constexpr SavedRange kEffectDuration{-1'000'000, 3};
// A buff's duration; -1 lasts until used.
inline constexpr SavedRange kBuffDuration{-1'000'000, 1'000'000};
// A pumpkin's turns left.
inline constexpr SavedRange kPumpkinTurns{0, 1'000'000};
// An item upgrade's level: one a choice, so far fewer than the turns of the longest run; its
// value times the level stays small.
inline constexpr SavedRange kUpgradeLevel{1, 1'000};
// How many special enemies have come in the run, and the turns until the next one.
inline constexpr SavedRange kSpecialEnemyCount{0, 1'000'000};
inline constexpr SavedRange kSpecialEnemyCountdown{-1'000'000, 1'000'000};
// Kills of a run and of a class over all its runs: their sum stays inside an int.
inline constexpr SavedRange kKillCount{0, 1'000'000'000};
} // namespace savedRange

// Brings `value` into `range`. A value outside it is replaced by the nearer end and logged as a
// warning naming the record and the field. True when the value was already in range.
bool SavedBound(int& value, SavedRange range, std::string_view record, std::string_view field);

} // namespace morvane
