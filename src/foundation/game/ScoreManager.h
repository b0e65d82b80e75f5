#pragma once
#include <map>
#include <memory>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/records/DungeonInfo.h"
#include "foundation/records/HighScoreInfo.h"

namespace morvane {

// The score of the run in progress (four weighted parts kept in the saved run) and the local
// high-score table, highscore_info.json.
class ScoreManager {
public:
    static constexpr const char* HIGHSCORE_INFO_FILE = "highscore_info.json";
    static constexpr float POINT_PER_GOLD = 2.0f;
    static constexpr float POINT_PER_UPGRADE = 1.2f;
    static constexpr float POINT_PER_EXP = 3.0f;
    static constexpr float POINT_PER_TURN = 1.0f;

    static ScoreManager& Instance();
    static void ResetForTests();

    float totalScore = 0.0f; // always a whole number

    // Each adds the already weighted amount to its part and recomputes the total.
    void AddScoreGp(float score);
    void AddScoreXp(float score);
    void AddScoreUp(float score);
    void AddScoreTurn(float score);
    // Sums the parts in single precision, rounds half to even, announces UPDATE_TOTAL_SCORE.
    void UpdateTotalScore();
    void Reset();

    void CreateHighscoreInfo();
    // A missing file leaves the table as it was; a damaged one is kept aside and reported.
    void LoadHighScore();
    // Writes the entries with a class and a race; throws SaveFileError when it cannot.
    void SaveHighScore();
    // Appends and keeps the table ordered by score, highest first, equal scores in their
    // earlier order.
    void AddScore(std::shared_ptr<ScoreInfo> scoreInfo);
    std::shared_ptr<HighScoreInfo> GetHighScoreInfo() const { return highScoreInfo; }
    // The first entry's score in table order with that class and difficulty; 0 when none.
    int GetHighScore(eClassType classType, eDifficulty difficulty) const;
    int GetNormalDifficultyHighScore(eClassType classType) const;
    int GetHardDifficultyHighScore(eClassType classType) const;
    int GetVeryHardDifficultyHighScore(eClassType classType) const;
    void SortScoresByDifficulty();
    std::vector<std::shared_ptr<ScoreInfo>> GetScoreInfoListInDifficulty(eDifficulty difficulty) const;

private:
    void AddToPart(float DungeonInfo::*part, const char* label, float score);
    void EnsureTable();

    std::shared_ptr<HighScoreInfo> highScoreInfo;
    std::map<eDifficulty, std::vector<std::shared_ptr<ScoreInfo>>> sortedScores;
};

} // namespace morvane
