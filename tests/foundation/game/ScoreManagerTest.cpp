/*
 * Checks how a run's score is added up and how finished runs enter, leave and return to the high
 * score table. Gains go into four fields of the current DungeonInfo, and ScoreManager derives its
 * rounded total from them. Finished runs are ScoreInfo entries in a HighScoreInfo table, held in
 * memory in descending score order as they are added and stored as highscore_info.json in the test
 * folder. The tests place, read or block that file directly, to see what loading and saving do
 * when it is missing, damaged or cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/game/ScoreManager.h"
#include "platform/Version.h"

namespace morvane::test {
namespace {

using platform::LogLevel;

// The defaults give an entry both a class and a race, which it needs to be written to the file;
// tests pass None to have it left out.
std::shared_ptr<ScoreInfo> Entry(int score, int tag, eClassType cls = eClassType::Ranger,
                                 eRaceType race = eRaceType::Human,
                                 eDifficulty difficulty = eDifficulty::Normal) {
    auto s = std::make_shared<ScoreInfo>();
    s->classType = cls;
    s->raceType = race;
    s->difficulty = difficulty;
    s->score = score;
    s->turnCount = tag; // identifies the entry in order checks
    return s;
}

// Reduces a table to its tags in table order, so one comparison checks both which entries are
// present and how they are sorted.
std::vector<int> Tags(const HighScoreInfo& table) {
    std::vector<int> tags;
    for (const auto& s : table.scoreInfos)
        tags.push_back(s->turnCount);
    return tags;
}

using ScoreManagerTest = GameStateTest;

// The order and precision of the sum matter. In floats 10 + 3 + 1.2 + 0.3 comes to exactly 14.5,
// which rounds to the even 14; added as doubles, the same four floats give about 14.50000006,
// which would round to 15.
TEST_F(ScoreManagerTest, TotalIsTheSinglePrecisionSumRoundedHalfToEven) {
    struct Case {
        const char* name;
        float gp, xp, up, turn;
        float total;
    };
    const Case cases[] = {
        {"14.5 goes down to even", 10.0f, 3.0f, 1.2f, 0.3f, 14.0f},
        {"15.5 goes up to even", 12.0f, 3.0f, 0.5f, 0.0f, 16.0f},
        {"plain", 2.0f, 3.0f, 0.0f, 1.0f, 6.0f},
        {"below a half", 0.0f, 0.0f, 3.6000001f, 0.0f, 4.0f},
    };
    DungeonInfo& run = StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four parts are set for each case because the run is reused; the total is computed
        // afresh from them, not added to the previous one.
        run.scoreGp = c.gp;
        run.scoreXp = c.xp;
        run.scoreUp = c.up;
        run.scoreTurn = c.turn;
        ScoreManager::Instance().UpdateTotalScore();
        EXPECT_EQ(ScoreManager::Instance().totalScore, c.total);
    }
}

TEST_F(ScoreManagerTest, GainsAddTheirWeightedAmountAndAnnounceTheTotal) {
    DungeonInfo& run = StartRun();
    int announced = 0;
    static const char tag = 0;
    // The address of the static tag is part of the handler's key, so it must stay the same while
    // the handler is registered.
    EventDispatcher::Instance().AddEventHandler(
        eEventType::UPDATE_TOTAL_SCORE, EventHandler<>::Keyed(this, &tag, [&](short) { ++announced; }));

    ScoreManager& score = ScoreManager::Instance();
    // Three upgrade points are worth 3 x the float 1.2.
    score.AddScoreUp(3 * ScoreManager::POINT_PER_UPGRADE);
    // Compared as a double to pin the float product exactly; the log line shows the same value
    // shortened to 3.6.
    EXPECT_EQ(static_cast<double>(run.scoreUp), 3.6000001430511475);
    EXPECT_EQ(score.totalScore, 4.0f);
    EXPECT_TRUE(Logged(LogLevel::Debug, "<color=yellow>up +3.6</color>"));

    score.AddScoreGp(25 * ScoreManager::POINT_PER_GOLD);
    score.AddScoreXp(2 * ScoreManager::POINT_PER_EXP);
    score.AddScoreTurn(1);
    EXPECT_EQ(run.scoreGp, 50.0f);
    EXPECT_EQ(run.scoreXp, 6.0f);
    EXPECT_EQ(run.scoreTurn, 1.0f);
    // 3.6 + 50 + 6 + 1 = 60.6, rounded to 61. The parts keep their fractions and only the total is
    // rounded, so rounding errors do not build up from one gain to the next.
    EXPECT_EQ(score.totalScore, 61.0f);
    // One announcement for each of the four gains.
    EXPECT_EQ(announced, 4);
    EXPECT_TRUE(Logged(LogLevel::Debug, "<color=yellow>Total Score : 61</color>"));

    score.Reset();
    EXPECT_EQ(run.scoreGp + run.scoreXp + run.scoreUp + run.scoreTurn, 0.0f);
    EXPECT_EQ(score.totalScore, 0.0f);
}

TEST_F(ScoreManagerTest, GainsWithoutARunAreRefusedWithAnError) {
    expectError("without a current run");
    ScoreManager::Instance().AddScoreGp(10);
    EXPECT_TRUE(Logged(LogLevel::Error, "without a current run"));
    ScoreManager::Instance().Reset(); // no run: only the total is cleared
    EXPECT_EQ(ScoreManager::Instance().totalScore, 0.0f);
}

TEST_F(ScoreManagerTest, NewEntriesGoAfterOlderOnesWithTheSameScore) {
    ScoreManager& score = ScoreManager::Instance();
    score.CreateHighscoreInfo();
    score.AddScore(Entry(100, 1));
    score.AddScore(Entry(90, 2));
    score.AddScore(Entry(120, 3));
    EXPECT_EQ(Tags(*score.GetHighScoreInfo()), (std::vector<int>{3, 1, 2}));
    // The new 100 goes behind the older 100 but ahead of the 90, so whoever reached a score first
    // keeps the higher place.
    score.AddScore(Entry(100, 4));
    EXPECT_EQ(Tags(*score.GetHighScoreInfo()), (std::vector<int>{3, 1, 4, 2}));
}

// The filter applies when writing, not when adding: the entries with 70 and 60 points stay in
// memory but are missing from the file.
TEST_F(ScoreManagerTest, SaveWritesOnlyEntriesWithClassAndRace) {
    ScoreManager& score = ScoreManager::Instance();
    score.CreateHighscoreInfo();
    score.AddScore(Entry(50, 1));
    score.AddScore(Entry(70, 2, eClassType::None));
    score.AddScore(Entry(60, 3, eClassType::Mage, eRaceType::None));
    score.SaveHighScore();
    EXPECT_EQ(Tags(*score.GetHighScoreInfo()), (std::vector<int>{2, 3, 1})); // memory keeps them

    auto stored = HighScoreInfo::FromJson(*folder->Read("highscore_info.json"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->version, platform::version());
    EXPECT_EQ(Tags(stored.value()), (std::vector<int>{1}));

    // Loading replaces the table in memory, so the two entries that were not written are now gone
    // there too.
    score.LoadHighScore();
    EXPECT_EQ(Tags(*score.GetHighScoreInfo()), (std::vector<int>{1}));
}

TEST_F(ScoreManagerTest, EmptyTableIsWrittenWithVersionAndEmptyList) {
    ScoreManager::Instance().CreateHighscoreInfo();
    ScoreManager::Instance().SaveHighScore();
    // Compares the exact text, so key order and the absence of spaces are part of the format.
    EXPECT_EQ(*folder->Read("highscore_info.json"),
              "{\"version\":\"" + platform::version() + "\",\"scoreInfos\":[]}");
}

TEST_F(ScoreManagerTest, LoadedTableKeepsTheFileOrderForHighScores) {
    // Deliberately not sorted: the first match in file order answers.
    folder->Place("highscore_info.json",
                  R"({"version":"0.0.1","scoreInfos":[
                      {"classType":101,"raceType":100,"score":10,"difficulty":1},
                      {"classType":101,"raceType":100,"score":30,"difficulty":1},
                      {"classType":101,"raceType":100,"score":20,"difficulty":0},
                      {"classType":102,"raceType":100,"score":40,"difficulty":3}]})");
    ScoreManager& score = ScoreManager::Instance();
    score.LoadHighScore();
    EXPECT_TRUE(Logged(LogLevel::Debug, "최고 점수를 로드 했습니다."));
    // Ranger has 10 and 30 on Normal; the lookup stops at the first match, so it depends on a
    // table sorted by score to return the best one.
    EXPECT_EQ(score.GetNormalDifficultyHighScore(eClassType::Ranger), 10);
    EXPECT_EQ(score.GetHighScore(eClassType::Ranger, eDifficulty::Easy), 20);
    // A class without an entry in that difficulty scores 0 instead of failing.
    EXPECT_EQ(score.GetHardDifficultyHighScore(eClassType::Ranger), 0);
    EXPECT_EQ(score.GetVeryHardDifficultyHighScore(eClassType::Ranger), 0);
    EXPECT_EQ(score.GetVeryHardDifficultyHighScore(eClassType::Raider), 40);

    // Fills the lists for each difficulty, which the calls below read; it groups entries without
    // reordering them, so 10 stays ahead of 30.
    score.SortScoresByDifficulty();
    EXPECT_EQ(score.GetScoreInfoListInDifficulty(eDifficulty::Normal).size(), 2u);
    EXPECT_EQ(score.GetScoreInfoListInDifficulty(eDifficulty::Normal)[0]->score, 10);
    EXPECT_TRUE(score.GetScoreInfoListInDifficulty(eDifficulty::Hard).empty());
    EXPECT_TRUE(Logged(LogLevel::Debug, "Difficulty: VeryHard, Scores: 1"));
    EXPECT_TRUE(Logged(LogLevel::Debug, "Difficulty: None, Scores: 0"));
}

TEST_F(ScoreManagerTest, MissingFileWarnsAndKeepsTheTable) {
    ScoreManager& score = ScoreManager::Instance();
    score.CreateHighscoreInfo();
    score.AddScore(Entry(5, 1));
    score.LoadHighScore();
    EXPECT_TRUE(Logged(LogLevel::Warning, "최고 점수 정보를 찾을수 없습니다."));
    EXPECT_EQ(Tags(*score.GetHighScoreInfo()), (std::vector<int>{1}));
}

TEST_F(ScoreManagerTest, DamagedFileIsKeptAsideAndNotOverwritten) {
    expectError("highscore_info.json cannot be read");
    // The text breaks off inside the first entry, so it cannot be parsed.
    folder->Place("highscore_info.json", "{\"scoreInfos\":[{\"score\":");
    ScoreManager& score = ScoreManager::Instance();
    score.LoadHighScore();
    EXPECT_TRUE(Logged(LogLevel::Error, "highscore_info.json cannot be read"));
    // The damaged file is moved to a name containing .damaged, which frees the real name for the
    // next save.
    EXPECT_FALSE(folder->Exists("highscore_info.json"));
    const std::string names = folder->ListNames();
    ASSERT_NE(names.find(".damaged"), std::string::npos) << names;

    // Game over before any table: the new run is saved without losing the damaged text.
    score.AddScore(Entry(80, 1));
    score.SaveHighScore();
    EXPECT_EQ(Tags(*score.GetHighScoreInfo()), (std::vector<int>{1}));
    EXPECT_TRUE(folder->Exists("highscore_info.json"));
    EXPECT_NE(folder->ListNames().find(".damaged"), std::string::npos) << "the damaged copy stays";
}

// Adding with no table in memory first loads the stored one. Without that step, the next save
// would replace the file with the new entry alone.
TEST_F(ScoreManagerTest, AddingBeforeAnyLoadKeepsTheStoredEntries) {
    folder->Place(
        "highscore_info.json",
        R"({"version":"0.0.1","scoreInfos":[{"classType":101,"raceType":100,"score":10,"turnCount":7}]})");
    ScoreManager::Instance().AddScore(Entry(20, 8));
    EXPECT_EQ(Tags(*ScoreManager::Instance().GetHighScoreInfo()), (std::vector<int>{8, 7}));
}

TEST_F(ScoreManagerTest, FailedWriteThrows) {
    expectError("Could not write highscore_info.json");
    ScoreManager::Instance().CreateHighscoreInfo();
    // A folder where the file should be: the write cannot land, whatever the user's rights.
    std::filesystem::create_directories(*folder / "highscore_info.json" / "blocked");
    // The failure reaches the caller as an exception as well as the log, so a caller that must go
    // on has to catch it.
    EXPECT_THROW(ScoreManager::Instance().SaveHighScore(), SaveFileError);
    EXPECT_TRUE(Logged(LogLevel::Error, "Could not write highscore_info.json"));
}

} // namespace
} // namespace morvane::test
