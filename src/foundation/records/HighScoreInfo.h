#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "platform/JsonRecord.h"

namespace morvane {

// One finished run of the local high-score table.
struct ScoreInfo {
    eClassType classType = eClassType(0);
    eRaceType raceType = eRaceType(0);
    int turnCount = 0;
    int gp = 0;
    int xp = 0;
    int up = 0;
    int score = 0;
    std::vector<int> skillIds; // active skills at the end, slot order; empty array when none
    eDifficulty difficulty = eDifficulty(0);
    std::string currentTime; // local "yyyy-MM-dd HH:mm:ss"

    ScoreInfo& CreateNew(eClassType classType, eRaceType raceType, eDifficulty difficulty, int turnCount,
                         int gp, int xp, int up, int score, std::vector<int> skillIds,
                         std::string currentTime);

    template <class Io> void Members(Io& io) {
        io("classType", classType);
        io("raceType", raceType);
        io("turnCount", turnCount);
        io("gp", gp);
        io("xp", xp);
        io("up", up);
        io("score", score);
        io("skillIds", skillIds);
        io("difficulty", difficulty);
        io("currentTime", currentTime);
    }
};

// The local high-score table, highscore_info.json (compact, no type members).
struct HighScoreInfo {
    std::optional<std::string> version;
    std::vector<std::shared_ptr<ScoreInfo>> scoreInfos;

    HighScoreInfo& CreateNew() {
        scoreInfos.clear();
        return *this;
    }

    template <class Io> void Members(Io& io) {
        io("version", version);
        io("scoreInfos", scoreInfos);
    }

    std::string ToJson() const;
    static platform::json::ReadResult<HighScoreInfo> FromJson(std::string_view text,
                                                              const platform::json::Options& options = {});
};

// The per-turn log of the current run, game_log.json (indented).
struct GameLogInfo {
    int version = 1; // the writer's version number: its version text without the dots
    std::vector<std::string>& Logs() { return logs; }
    const std::vector<std::string>& Logs() const { return logs; }
    void SetLogs(std::vector<std::string> lines) { logs = std::move(lines); }

    template <class Io> void Members(Io& io) {
        io("version", version);
        io("Logs", logs);
    }

    std::string ToJson() const; // indented; also the text a score submission sends
    static platform::json::ReadResult<GameLogInfo> FromJson(std::string_view text,
                                                            const platform::json::Options& options = {});

private:
    std::vector<std::string> logs;
};

// The application version that last wrote the saved files, app_info.json (indented).
struct AppInfo {
    std::optional<std::string> version;

    template <class Io> void Members(Io& io) { io("version", version); }

    std::string ToJson() const;
    static platform::json::ReadResult<AppInfo> FromJson(std::string_view text,
                                                        const platform::json::Options& options = {});
};

} // namespace morvane
