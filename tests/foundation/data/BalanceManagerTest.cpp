/*
 * Checks how balance curves get from text resources to the lists that callers read. A test puts
 * text under a path in resources; LoadCSV turns it into numbers, LoadBalance does so for the keys
 * of one difficulty, and GetList hands out the stored list. Bad input is logged and not thrown, so
 * the tests compare captured log lines as well as values, and clear the capture where earlier
 * lines would spoil a count.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"

namespace morvane {
namespace {

using platform::LogLevel;

class BalanceManagerTest : public testing::DataFixture {
protected:
    // Must equal what CurvePath builds for Easy and enemy_armor, because the reload test writes
    // here and reads back through LoadBalance.
    const std::string path = "Balances/easy/0/easy_enemy_armor_0";
};

TEST_F(BalanceManagerTest, CurvePathsFollowTheDifficultyFolder) {
    EXPECT_EQ(BalanceManager::CurvePath(eDifficulty::Easy, "enemy_armor"),
              "Balances/easy/0/easy_enemy_armor_0");
    EXPECT_EQ(BalanceManager::CurvePath(eDifficulty::VeryHard, "upgrade_goal"),
              "Balances/veryhard/0/veryhard_upgrade_goal_0");
}

TEST_F(BalanceManagerTest, LineFormats) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<double> values;
        int failures;
    };
    // A lone comma is a decimal sign, so 2,75 is 2.75, but a comma together with a full stop makes
    // the line unreadable.
    const Case cases[] = {
        {"blanks, sign, comma and exponent", " 7 \n-3\n2,75\n1.5E2\n", {7, -3, 2.75, 150}, 0},
        {"final line break adds nothing", "1\n2\n", {1, 2}, 0},
        {"no final line break", "1\n2", {1, 2}, 0},
        {"CRLF line ends", "1\r\n2\r\n", {1, 2}, 0},
        {"comma and full stop together", "1,000.5\n4\n", {4}, 1},
        {"empty text", "", {}, 0},
        {"leading point and trailing point", ".5\n5.\n", {0.5, 5}, 0},
        {"words are skipped", "Infinity\nNaN\n0x1F\n3\n", {3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resources[path] = c.text;
        platform::Log::ClearCaptured();
        EXPECT_EQ(BalanceManager::Instance().LoadCSV(path), c.values);
        // Each bad line logs one warning and a total follows, so three bad lines give 4 warnings,
        // while a text without bad lines gives none.
        EXPECT_EQ(int(Lines(LogLevel::Warning).size()), c.failures ? c.failures + 1 : 0);
    }
}

TEST_F(BalanceManagerTest, UnreadableLinesAreSkippedWithWarnings) {
    // An empty line in the middle is a failure, unlike the end after a final line break. Line
    // numbers start at 1 and count the bad lines too.
    resources[path] = "10\n\nx\n30\n";
    EXPECT_EQ(BalanceManager::Instance().LoadCSV(path), (std::vector<double>{10, 30}));
    EXPECT_EQ(Lines(LogLevel::Warning), (std::vector<std::string>{
                                            "Failed to parse line 2 as double: ",
                                            "Failed to parse line 3 as double: x",
                                            "Total 2 lines failed to parse in " + path + ".",
                                        }));
}

TEST_F(BalanceManagerTest, AMissingResourceIsAnErrorAndAnEmptyCurve) {
    EXPECT_TRUE(BalanceManager::Instance().LoadCSV(path).empty());
    EXPECT_TRUE(Logged(LogLevel::Error, "Failed to load resource: " + path));
}

TEST_F(BalanceManagerTest, InitializeLoadsEveryKeyOfTheFourDifficulties) {
    // The only resource supplied: 4 difficulties with 14 keys make 56 loads, which leaves 55
    // errors.
    resources["Balances/hard/0/hard_gold_goal_0"] = "5\n6\n";
    BalanceManager& balance = BalanceManager::Instance();
    balance.InitializeAllDifficulties();
    EXPECT_TRUE(Logged(LogLevel::Debug, "Skipping 'None' difficulty."));
    EXPECT_TRUE(Logged(LogLevel::Debug, "Loading balance for difficulty: VeryHard"));
    EXPECT_EQ(balance.difficultyDataDictionary.size(), 4u);
    // A key whose resource is missing is still stored, with an empty list, so each difficulty has
    // all 14.
    for (auto& [difficulty, keys] : balance.difficultyDataDictionary)
        EXPECT_EQ(keys.size(), 14u);
    EXPECT_EQ(balance.GetList("gold_goal", eDifficulty::Hard), (std::vector<double>{5, 6}));
    EXPECT_TRUE(balance.GetList("gold_goal", eDifficulty::Easy).empty());
    EXPECT_TRUE(Logged(LogLevel::Debug, "Key 'gold_goal' contains 2 items."));
    EXPECT_TRUE(Logged(LogLevel::Debug, "Difficulty: Hard, Key: gold_goal, First 10 items: 5, 6"));
    // 56 resources are missing here, each reported once.
    EXPECT_EQ(Lines(LogLevel::Error).size(), 55u);
}

TEST_F(BalanceManagerTest, UnknownKeyOrDifficultyIsReportedAndEmpty) {
    BalanceManager& balance = BalanceManager::Instance();
    balance.LoadBalance(eDifficulty::Easy);
    // Loading logged an error for each absent resource; without this they would mix with the
    // lookup errors below.
    platform::Log::ClearCaptured();
    EXPECT_TRUE(balance.GetList("enemy_armor", eDifficulty::None).empty());
    EXPECT_TRUE(balance.GetList("enemy_armor", eDifficulty::None).empty());
    EXPECT_TRUE(balance.GetList("no_such_key", eDifficulty::Easy).empty());
    EXPECT_EQ(Lines(LogLevel::Error),
              (std::vector<std::string>{
                  "<color=red>Key 'enemy_armor' not found for difficulty 'None'.</color>",
                  "<color=red>Key 'enemy_armor' not found for difficulty 'None'.</color>",
                  "<color=red>Key 'no_such_key' not found for difficulty 'Easy'.</color>",
              }));
}

TEST_F(BalanceManagerTest, ReloadKeepsTheListAndReplacesItsValues) {
    BalanceManager& balance = BalanceManager::Instance();
    resources[path] = "1\n2\n3\n";
    balance.LoadBalance(eDifficulty::Easy);
    const std::vector<double>& kept = balance.GetList("enemy_armor", eDifficulty::Easy);
    ASSERT_EQ(kept, (std::vector<double>{1, 2, 3}));
    resources[path] = "9\n";
    balance.LoadBalance(eDifficulty::Easy);
    // The reload fills the same vector and does not make a new one, so a reference taken earlier
    // stays valid and sees {9}.
    EXPECT_EQ(&kept, &balance.GetList("enemy_armor", eDifficulty::Easy));
    EXPECT_EQ(kept, (std::vector<double>{9}));
}

} // namespace
} // namespace morvane
