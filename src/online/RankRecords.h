#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/records/HighScoreInfo.h"

namespace morvane {

// The status of a top-scores fetch; the menu and global rank screens act on it.
enum class ScoreFetchStatus : int {
    Success = 0,           // the list holds at least one score
    ServerError = 1,       // the request failed (HTTP failure, unreadable answer, any other error)
    NoScores = 2,          // the server answered with an empty or missing list
    InvalidToken = 3,      // token.json exists but its token is missing or empty
    TokenFileNotFound = 4, // there is no token.json
    Canceled = 5,          // the caller cancelled the request
};

// The rank server's answers, read with member names in any case; members an answer lacks keep
// these defaults.

// One ranked run of a top-scores list.
struct TopScore {
    int id = 0;
    int user_id = 0;
    int class_type = 0;
    int race_type = 0;
    int difficulty = 0;
    int turn_count = 0;
    int64_t play_time = 0;
    int score_xp = 0;
    int score_gp = 0;
    int score_up = 0;
    int total_score = 0;
    std::string active_skill_ids; // the text of a JSON array of integers
    std::string record_date;
    int season = 0;
    std::string nickname;
    int has_log_data = 0;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("user_id", user_id);
        io("class_type", class_type);
        io("race_type", race_type);
        io("difficulty", difficulty);
        io("turn_count", turn_count);
        io("play_time", play_time);
        io("score_xp", score_xp);
        io("score_gp", score_gp);
        io("score_up", score_up);
        io("total_score", total_score);
        io("active_skill_ids", active_skill_ids);
        io("record_date", record_date);
        io("season", season);
        io("nickname", nickname);
        io("has_log_data", has_log_data);
    }
};

struct ScoreFetchResult {
    std::vector<TopScore> TopScores; // never null: empty on every failure
    ScoreFetchStatus Status = ScoreFetchStatus::ServerError;

    ScoreFetchResult() = default;
    ScoreFetchResult(std::vector<TopScore> scores, ScoreFetchStatus status)
        : TopScores(std::move(scores)), Status(status) {}
};

struct MyRankResponse {
    int rank = 0;
    int totalScore = 0;
    template <class Io> void Members(Io& io) {
        io("rank", rank);
        io("totalScore", totalScore);
    }
};

struct CurrentSeasonResponse {
    int season = 0;
    template <class Io> void Members(Io& io) { io("season", season); }
};

// One player's ranked run with its per-turn log.
struct UserRankResponse {
    int UserId = 0;
    int Id = 0;
    int ClassType = 0;
    int RaceType = 0;
    int Difficulty = 0;
    int TurnCount = 0;
    int64_t PlayTime = 0;
    int ScoreXp = 0;
    int ScoreGp = 0;
    int ScoreUp = 0;
    int TotalScore = 0;
    std::string ActiveSkillIds;
    std::string RecordDate;
    int Season = 0;
    std::string Nickname;
    std::shared_ptr<GameLogInfo> LogData; // null when the answer's "logData" is null
    int Rank = 0;
    int CurrentSeason = 0;

    template <class Io> void Members(Io& io) {
        io("user_id", UserId);
        io("id", Id);
        io("class_type", ClassType);
        io("race_type", RaceType);
        io("difficulty", Difficulty);
        io("turn_count", TurnCount);
        io("play_time", PlayTime);
        io("score_xp", ScoreXp);
        io("score_gp", ScoreGp);
        io("score_up", ScoreUp);
        io("total_score", TotalScore);
        io("active_skill_ids", ActiveSkillIds);
        io("record_date", RecordDate);
        io("season", Season);
        io("nickname", Nickname);
        io("logData", LogData);
        io("rank", Rank);
        io("currentSeason", CurrentSeason);
    }
};

struct ClassUsageStatistic {
    int ClassType = 0;
    int Count = 0;
    std::string Percentage;
    template <class Io> void Members(Io& io) {
        io("classType", ClassType);
        io("count", Count);
        io("percentage", Percentage);
    }
};

struct RaceUsageStatistic {
    int RaceType = 0;
    int Count = 0;
    std::string Percentage;
    template <class Io> void Members(Io& io) {
        io("raceType", RaceType);
        io("count", Count);
        io("percentage", Percentage);
    }
};

struct SkillUsageStatistic {
    int Skill = 0;
    int Count = 0;
    std::string Percentage;
    template <class Io> void Members(Io& io) {
        io("skill", Skill);
        io("count", Count);
        io("percentage", Percentage);
    }
};

struct CombinedUsageStatisticsResponse {
    std::vector<ClassUsageStatistic> SortedClasses;
    std::vector<RaceUsageStatistic> SortedRaces;
    std::vector<SkillUsageStatistic> SortedSkills;
    template <class Io> void Members(Io& io) {
        io("classUsageStatistics", SortedClasses);
        io("raceUsageStatistics", SortedRaces);
        io("skillUsageStatistics", SortedSkills);
    }
};

} // namespace morvane
