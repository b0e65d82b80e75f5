#pragma once
#include <optional>
#include <string>

#include "foundation/records/HighScoreInfo.h"

namespace morvane {

struct DungeonInfo;
struct HeroStatistics;

// The per-turn statistics log of a run: one comma-separated line per player turn, mirrored in
// game_log.json and sent whole with the score submission.
class GameLogAnalytics {
public:
    // Made on first use under a lock, loading the file.
    static GameLogAnalytics& Instance();
    static void ResetForTests();

    GameLogAnalytics();
    GameLogAnalytics(const GameLogAnalytics&) = delete;
    GameLogAnalytics& operator=(const GameLogAnalytics&) = delete;

    GameLogInfo& GetGameLogInfo() { return gameLogInfo; }
    void SetGameLogInfo(GameLogInfo info) { gameLogInfo = std::move(info); }

    // Adds the statistics line of the moment; nothing without a run and a hero.
    void Log();
    // Adds one line unless it equals the last one, then writes the file. A line replaces the
    // lines of its turn and of later turns, so that a turn played again keeps one line.
    void Log(const std::string& entry);
    // The turn a line starts with; none for a line that starts with no number.
    static std::optional<int> TurnOf(const std::string& line);
    void InitializeNewLog();
    // The restored run's log: kept only when the file was written by this version.
    void LoadFromFile();
    // Stamps the running version number and writes the whole log; errors are only logged.
    void SaveToFile();
    std::string SerializeGameLog() const;
    void DeserializeGameLog(const std::string& json);

    // "1.0.12" -> 1012; a text that is no number without its points gives 0.
    static int ConvertVersionToInt(const std::string& version);
    static int RunningVersionNumber();
    // The line for a run, its hero's statistics and slots, written at `time`.
    static std::string BuildLine(int turnCount, const DungeonInfo& run, const HeroStatistics& hero,
                                 const std::vector<int>& slotSkillIds, const std::string& time);
    // A real with two decimals: rounded half to even in single precision, shortest text.
    static std::string TwoDecimals(float value);

private:
    void LoadOrInitializeGameLog();

    GameLogInfo gameLogInfo;
};

} // namespace morvane
