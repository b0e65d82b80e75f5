/*
 * Keeps the running score and the local high-score table. A gain goes through AddToPart into one
 * of the four parts held by the current run, and the total is then rebuilt from those parts and
 * announced. The table is separate: it is loaded or created on the first AddScore or
 * SaveHighScore, changed in memory, and written only by SaveHighScore. The lists by difficulty are
 * a snapshot that SortScoresByDifficulty has to build before they can be read.
 */
#include "foundation/game/ScoreManager.h"

#include <algorithm>
#include <utility>

#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/core/RunEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "platform/Numbers.h"
#include "platform/SavedFile.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"
#include "platform/Text.h"
#include "platform/Version.h"

namespace morvane {
namespace {} // namespace

ScoreManager& ScoreManager::Instance() {
    return ProcessInstance<ScoreManager>::Get("ScoreManager");
}

void ScoreManager::ResetForTests() {
    ProcessInstance<ScoreManager>::Drop();
}

// The pointer to member picks the part, so all four kinds of gain share one path. Without a run
// the amount is reported and lost, and the total stays as it was.
void ScoreManager::AddToPart(float DungeonInfo::*part, const char* label, float score) {
    DungeonInfo* run = GameManager::Instance().GetDungeonInfo();
    if (!run) {
        Debug::LogError(platform::format("Score {0} +{1} without a current run.", label, score));
        return;
    }
    Debug::Log(platform::format("<color=yellow>{0} +{1}</color>", label, score));
    run->*part += score;
    UpdateTotalScore();
}

// The amount arrives already weighted: for 10 gold the caller passes 20, and multiplying again
// here would count the weight twice.
void ScoreManager::AddScoreGp(float score) {
    AddToPart(&DungeonInfo::scoreGp, "gp", score);
}
void ScoreManager::AddScoreXp(float score) {
    AddToPart(&DungeonInfo::scoreXp, "xp", score);
}
void ScoreManager::AddScoreUp(float score) {
    AddToPart(&DungeonInfo::scoreUp, "up", score);
}
void ScoreManager::AddScoreTurn(float score) {
    AddToPart(&DungeonInfo::scoreTurn, "tp", score);
}

void ScoreManager::UpdateTotalScore() {
    GameManager& game = GameManager::Instance();
    DungeonInfo* run = game.GetDungeonInfo();
    if (!run) {
        Debug::LogError("UpdateTotalScore without a current run.");
        return;
    }
    // Single precision, in this order: the file and the rank server hold these exact sums.
    const float sum = ((run->scoreGp + run->scoreXp) + run->scoreUp) + run->scoreTurn;
    // Only the total is rounded, and it is rebuilt from the unrounded parts each time, so rounding
    // errors do not add up. A sum of 12.5 gives 12 and 13.5 gives 14.
    totalScore = platform::roundHalfEven(sum);

    // Read for the log alone, so a missing hero shows zeros and does not affect the score. These
    // are the points since the last level-up, while the parts cover the whole run, so the two need
    // not match by weight.
    const CharacterInfo* hero = game.GetGameInfo() ? game.GetGameInfo()->characterInfo.get() : nullptr;
    const float gold = hero ? hero->goldPoint : 0.0f;
    const float upgrade = hero ? hero->upgradePoint : 0.0f;
    const float exp = hero ? hero->expPoint : 0.0f;
    Debug::Log("<color=cyan>***** UpdateTotalScore *****</color>");
    Debug::Log(platform::format(
        "획득 골드 : {0} -> {1}점\n획득 업그레이드 포인트 : {2} -> {3}점\n획득 경험치 : {4} -> "
        "{5}점\n턴수 : {6} -> {7}점",
        gold, run->scoreGp, upgrade, run->scoreUp, exp, run->scoreXp, run->scoreTurn, run->scoreTurn));
    Debug::Log(platform::format("<color=yellow>Total Score : {0}</color>", totalScore));
    Events::Send<eEventType::UPDATE_TOTAL_SCORE>();
}

// The total is cleared even without a run. No event is sent, so a display keeps its old number
// until the next update.
void ScoreManager::Reset() {
    if (DungeonInfo* run = GameManager::Instance().GetDungeonInfo()) {
        run->scoreGp = 0.0f;
        run->scoreXp = 0.0f;
        run->scoreUp = 0.0f;
        run->scoreTurn = 0.0f;
    }
    totalScore = 0.0f;
}

void ScoreManager::CreateHighscoreInfo() {
    auto table = std::make_shared<HighScoreInfo>();
    table->CreateNew();
    highScoreInfo = std::move(table);
}

void ScoreManager::LoadHighScore() {
    // Read into a local first: the table in memory is replaced only after a successful parse, so a
    // missing or damaged file cannot empty it.
    HighScoreInfo read;
    // A damaged table is kept aside rather than overwritten by the next save; the one in memory stays.
    switch (platform::SavedFile::ReadRecord(GameConstants::HIGHSCORE_INFO_PATH, read,
                                            "the file holds no table")) {
    case platform::SavedFile::Read::Absent:
        Debug::LogWarning("최고 점수 정보를 찾을수 없습니다.");
        return;
    case platform::SavedFile::Read::Damaged:
        return;
    case platform::SavedFile::Read::Parsed:
        break;
    }
    auto table = std::make_shared<HighScoreInfo>(std::move(read));
    // Null entries carry nothing to show or rank.
    table->scoreInfos.erase(std::remove(table->scoreInfos.begin(), table->scoreInfos.end(), nullptr),
                            table->scoreInfos.end());
    highScoreInfo = std::move(table);
    Debug::Log("최고 점수를 로드 했습니다.");
}

void ScoreManager::EnsureTable() {
    // Before any load or creation: take the stored table rather than start over it.
    if (!highScoreInfo)
        LoadHighScore();
    if (!highScoreInfo)
        CreateHighscoreInfo();
}

// Writes a filtered copy and leaves the table in memory whole, so entries without a class or race
// remain visible until the next load. Calling EnsureTable first keeps a save made before any load
// from replacing the stored scores with an empty table.
void ScoreManager::SaveHighScore() {
    EnsureTable();
    HighScoreInfo saved;
    saved.version = platform::version();
    for (const auto& entry : highScoreInfo->scoreInfos)
        if (entry && static_cast<int>(entry->classType) > 0 && static_cast<int>(entry->raceType) > 0)
            saved.scoreInfos.push_back(entry);
    WriteSavedFileOrThrow(GameConstants::HIGHSCORE_INFO_PATH, saved.ToJson());
}

// Changes memory only; SaveHighScore has to follow for the entry to last. A null entry is ignored
// before the table is even loaded.
void ScoreManager::AddScore(std::shared_ptr<ScoreInfo> scoreInfo) {
    if (!scoreInfo)
        return;
    EnsureTable();
    auto& entries = highScoreInfo->scoreInfos;
    entries.push_back(std::move(scoreInfo));
    // Stability puts a new entry behind older ones of the same score: adding 200 to 300, 200
    // places it third. GetHighScore takes the first match, so it depends on this descending order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::shared_ptr<ScoreInfo>& a, const std::shared_ptr<ScoreInfo>& b) {
                         return a->score > b->score;
                     });
}

// Does not load the table, so it answers 0 until something else has loaded or created one.
int ScoreManager::GetHighScore(eClassType classType, eDifficulty difficulty) const {
    if (!highScoreInfo)
        return 0;
    for (const auto& entry : highScoreInfo->scoreInfos)
        if (entry && entry->classType == classType && entry->difficulty == difficulty)
            return entry->score;
    return 0;
}

int ScoreManager::GetNormalDifficultyHighScore(eClassType classType) const {
    return GetHighScore(classType, eDifficulty::Normal);
}
int ScoreManager::GetHardDifficultyHighScore(eClassType classType) const {
    return GetHighScore(classType, eDifficulty::Hard);
}
int ScoreManager::GetVeryHardDifficultyHighScore(eClassType classType) const {
    return GetHighScore(classType, eDifficulty::VeryHard);
}

void ScoreManager::SortScoresByDifficulty() {
    std::map<eDifficulty, std::vector<std::shared_ptr<ScoreInfo>>> sorted;
    const eDifficulty order[] = {eDifficulty::Easy, eDifficulty::Normal, eDifficulty::Hard,
                                 eDifficulty::VeryHard, eDifficulty::None};
    // Indexing the map creates the five lists up front, so a difficulty without scores still has
    // an empty one.
    for (eDifficulty d : order)
        sorted[d];
    if (highScoreInfo)
        for (const auto& entry : highScoreInfo->scoreInfos)
            if (entry)
                sorted[entry->difficulty].push_back(entry);
    for (eDifficulty d : order)
        Debug::Log(platform::format("Difficulty: {0}, Scores: {1}", d, sorted[d].size()));
    // Replaces the whole snapshot at once. Each list keeps the table's order, and scores added
    // later appear only after this method runs again.
    sortedScores = std::move(sorted);
}

std::vector<std::shared_ptr<ScoreInfo>>
ScoreManager::GetScoreInfoListInDifficulty(eDifficulty difficulty) const {
    // Returns a copy of the list, so the caller may reorder it freely, but the score entries in it
    // are shared with the table.
    auto it = sortedScores.find(difficulty);
    return it == sortedScores.end() ? std::vector<std::shared_ptr<ScoreInfo>>{} : it->second;
}

} // namespace morvane
