#pragma once
#include <memory>

#include "online/RankRecords.h"

namespace morvane {

// What the menu fetched last for the ranking screens, kept for the process: the top-scores list
// (its season is GameManager::CurrentSeason) for the global rank screen, the usage statistics
// for the statistics screen.
struct FetchedRankings {
    using TopScoresList = morvane::ScoreFetchResult;
    using Statistics = morvane::CombinedUsageStatisticsResponse;
    std::shared_ptr<TopScoresList> ScoreFetchResult;
    std::shared_ptr<Statistics> UsageStatistics;

    static FetchedRankings& Instance();
    static void ResetForTests();
};

} // namespace morvane
