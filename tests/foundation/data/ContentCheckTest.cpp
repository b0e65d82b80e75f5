/*
 * Checks the packaged tables and curves for problems, then damages copies of them one entry at a
 * time and expects a matching report for each. PackagedContentTest points ResourceText at the
 * source folder, so its cases exercise the loaders and formulas on the real files.
 * ContentCheckTest copies the same content into the fixture's resources map, which the base
 * fixture's source consults on each request. A case can therefore assign to one key, run the check
 * again and see the effect at once. The damage loop relies on starting without problems and on
 * putting the entry back before the next case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataFixture.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/ContentCheck.h"
#include "foundation/data/DataManager.h"
#include "foundation/data/FormulaManager.h"

namespace morvane {
namespace {

// Ends each line with a newline, the last one included, and gives an empty string for an empty
// list. The tests stream the result into assertions, so a failure prints the actual problems or
// log lines.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// Adds no separator of its own, so a curve line has to bring its newline: Repeat("6\n", 200) is a
// curve of 200 values. A count of zero or less gives an empty string.
std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

// The packaged content, read from the source tree.
class PackagedContentTest : public testing::DataFixture {
protected:
    // The base set-up has to run first, because it installs the source backed by the resources map
    // and this call then replaces it. In the reverse order these tests would read the empty map.
    void SetUp() override {
        DataFixture::SetUp();
        ResourceText::SetSource(ResourceText::FolderSource(MORVANE_SOURCE_RESOURCES));
    }
};

TEST_F(PackagedContentTest, PassesTheContentCheck) {
    std::vector<std::string> problems = ContentCheck::Run();
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(PackagedContentTest, LoadsWithoutErrorsOrWarnings) {
    // Tables and curves both load while the fixture's log capture is running, so the two level
    // checks below cover both loaders.
    DataManager::Instance().LoadAllData();
    BalanceManager::Instance().InitializeAllDifficulties();
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty()) << Join(Lines(platform::LogLevel::Error));
    EXPECT_TRUE(Lines(platform::LogLevel::Warning).empty()) << Join(Lines(platform::LogLevel::Warning));
    // A table can load without a complaint and still lack rows, so the counts are pinned as well.
    // Adding a class or a special enemy means changing them here.
    EXPECT_EQ(DataManager::Instance().dicSpecialEnemyDatas.Count(), 39u);
    EXPECT_EQ(DataManager::Instance().classDatas.Count(), 10u);
}

// Enemies and goals grow, each difficulty is harder than the one before, and the curves join
// their models where the models take over.
TEST_F(PackagedContentTest, BalanceGrowsAndHarderIsHarder) {
    BalanceManager::Instance().InitializeAllDifficulties();
    FormulaManager& f = FormulaManager::Instance();
    for (int diff = 0; diff <= 3; ++diff) {
        SCOPED_TRACE(diff);
        // Strict growth is asked only between points far apart. The neighbouring turns compared
        // further down use EXPECT_LE, so equal values pass there.
        EXPECT_LT(f.EnemyHealthFormula(0, diff), f.EnemyHealthFormula(500, diff));
        EXPECT_LT(f.EnemyDamageFormula(0, diff), f.EnemyDamageFormula(900, diff));
        EXPECT_LT(f.SpecialEnemyHealthFormula(0, diff), f.SpecialEnemyHealthFormula(500, diff));
        EXPECT_LT(f.GetNextGoldGoal(1, diff), f.GetNextGoldGoal(10, diff));
        EXPECT_GE(f.EnemyDamageFormula(0, diff), 1);
        EXPECT_GE(f.SpecialEnemyArmorFormula(0, diff), 0);
        // Across the end of each turn curve the value never drops.
        EXPECT_LE(f.EnemyArmorFormula(999, diff), f.EnemyArmorFormula(1000, diff));
        EXPECT_LE(f.SpecialEnemyHealthFormula(999, diff), f.SpecialEnemyHealthFormula(1000, diff));
        // The experience goal is compared one step later than a zero-based curve of 100 values
        // would suggest: 100 is still the curve's last goal and 101 the first from the model.
        EXPECT_LE(f.GetNextExpGoal(100, diff), f.GetNextExpGoal(101, diff));
        // Difficulty 0 has no easier neighbour, and diff - 1 would be -1. Health may tie with the
        // easier difficulty at turn 300, while the experience goal must be strictly higher.
        if (diff > 0) {
            EXPECT_GE(f.EnemyHealthFormula(300, diff), f.EnemyHealthFormula(300, diff - 1));
            EXPECT_GT(f.GetNextExpGoal(5, diff), f.GetNextExpGoal(5, diff - 1));
        }
    }
}

class ContentCheckTest : public testing::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Start from the packaged set, then damage one thing per case.
        namespace fs = std::filesystem;
        const fs::path root = MORVANE_SOURCE_RESOURCES;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            fs::path rel = fs::relative(entry.path(), root);
            // The first component of the relative path picks the folder, so files elsewhere under
            // the root are left out of the map. It is copied to a string before replace_extension
            // changes the path in place below.
            const std::string top = rel.begin()->string();
            if (top != "Data" && top != "Balances")
                continue;
            // Binary mode hands the check the same bytes as the file holds, with no line ending
            // conversion on the way.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // The key has to look like the paths the loaders ask for, such as
            // Balances/easy/0/easy_gold_goal_0: no extension, and forward slashes on every
            // platform. With native separators the lookups would miss on Windows.
            resources[rel.replace_extension().generic_string()] = text.str();
        }
    }
    // Runs the whole check again and looks for the fragment anywhere within a problem. Other
    // problems do not matter, which the damage cases need: a table cut to one row may cause
    // several reports besides the expected one.
    bool Reports(const std::string& fragment) {
        for (const std::string& p : ContentCheck::Run())
            if (p.find(fragment) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(ContentCheckTest, ReportsEachKindOfFault) {
    // Without a clean start, a fragment could be found because of the packaged content and not the
    // damage, so the test stops here if there is already a problem.
    ASSERT_TRUE(ContentCheck::Run().empty());
    struct Case {
        const char* name;
        const char* path;
        // A std::string, unlike its neighbours, because some cases build their text at run time
        // with Repeat or from the curve already in the map.
        std::string text;
        const char* fragment;
    };
    const Case cases[] = {
        {"missing table", "Data/race_data", "", "Data/race_data"},
        {"incomplete ids", "Data/flask_data", R"([{"id": 1000}])", "flask_data: id 1019 is missing"},
        {"class race", "Data/class_data",
         R"([{"id": 100, "race_type": 7, "perks_id": 1000, "flaws_id": 1010, "sprite_name": "job_adventurer"}])",
         "race_type 7 is not a race"},
        {"flaw in the perk column", "Data/class_data", R"([{"id": 100, "perks_id": 1012, "flaws_id": 1010}])",
         "perks_id 1012 is not a perk"},
        {"skill pool with a passive", "Data/class_skill_group_data",
         R"([{"id": 1, "job_id": 100, "skill_id": 2003}])", "skill_id 2003 is not an active skill"},
        {"class without a pool", "Data/class_skill_group_data",
         R"([{"id": 1, "job_id": 100, "skill_id": 2018}])", "class 101 has no skills"},
        {"shared mortal enemy", "Data/race_data",
         R"([{"id": 100, "mortal_enemy_id": -1, "sprite_name": "race_100"},
             {"id": 101, "mortal_enemy_id": 108, "sprite_name": "race_101"},
             {"id": 102, "mortal_enemy_id": 108, "sprite_name": "race_102"}])",
         "mortal_enemy_id 108 is also race 101's"},
        {"human with an enemy", "Data/race_data", R"([{"id": 100, "mortal_enemy_id": 0}])",
         "Humans have none"},
        {"block weights missing a difficulty", "Data/block_probability_data",
         R"([{"id": 1, "difficulty": 0, "sword": 1, "enemy": 1}])", "difficulty 3: no row"},
        {"zero cooldown", "Data/skill_data",
         R"([{"id": 2007, "type": 1, "cooldown": 0, "max_cooldown": 0, "max_level": 1}])",
         "skill_data 2007: needs cooldown >= max_cooldown >= 1"},
        {"item in the wrong slot", "Data/item_data", R"([{"id": 150, "type": 0, "sprite_name": "item_150"}])",
         "item_data 150: type 0 should be 1"},
        {"unreadable curve line", "Balances/hard/0/hard_enemy_armor_0", "1\n2\nabc\n3\n",
         "Balances/hard/0/hard_enemy_armor_0: line 3 is not a number"},
        {"empty curve", "Balances/easy/0/easy_gold_goal_0", "", "easy_gold_goal_0: holds no values"},
        {"percentage above 100", "Balances/normal/0/normal_enemy_armor_piercing_0", "50\n101\n",
         "outside its limits"},
        {"falling goal", "Balances/easy/0/easy_exp_goal_0", "5\n4\n", "falls below the one before"},
        {"infinite value", "Balances/easy/0/easy_enemy_damage_0", "1e308\n", "not a finite 32-bit value"},
        {"table name out of step with its text", "Data/flask_data",
         R"([{"id": 1000, "name": "Not the shown name"}])", "differs from the text of flask_name_1000"},
        {"easier on a harder difficulty", "Balances/veryhard/0/veryhard_enemy_health_0", "1\n",
         "enemy_health on VeryHard is easier than on Hard at element 0 (1 against 3, inside the curves)"},
        {"a curve cut short", "Balances/hard/0/hard_special_enemy_damage_0",
         "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n",
         "hard_special_enemy_damage_0: holds 10 values, 1000 expected (the curve is short)"},
        {"easier beyond a curve's end", "Balances/normal/0/normal_enemy_health_0",
         resources["Balances/normal/0/normal_enemy_health_0"] + Repeat("1000\n", 500),
         "enemy_health on Hard is easier than on Normal at element 1000"},
        {"a drop where the curve ends", "Balances/easy/0/easy_enemy_armor_0", Repeat("500\n", 1000),
         "easy_enemy_armor_0: ends at 500 where its model gives 61, so the game drops where the curve ends"},
        {"a jump where the curve ends", "Balances/veryhard/0/veryhard_special_enemy_appearance_0",
         Repeat("6\n", 200), "ends at 6 where its model gives 9, so the game jumps"},
        {"a flaw below 0", "Data/class_data",
         R"([{"id": 104, "perks_id": 1001, "flaws_id": 1014, "armor_piercing": 10, "sprite_name": "job_barbarian"}])",
         "class_data 104: its flaw 1014 takes armor_piercing from 10 to -10"},
        {"a perk that does nothing", "Data/class_data",
         R"([{"id": 104, "perks_id": 1004, "flaws_id": 1011, "sprite_name": "job_barbarian"}])",
         "class_data 104: its perk 1004 doubles a health regeneration of 0"},
        {"a flask given twice", "Data/class_data",
         R"([{"id": 100, "perks_id": 1001, "flaws_id": 1011}, {"id": 101, "perks_id": 1001, "flaws_id": 1012}])",
         "class_data 101: flask 1001 is also class 100's"},
        {"an unread column out of step with its text", "Data/special_enemy_data",
         R"([{"id": 100, "desc": "A powerful foe.", "sprite_name": "special_100"}])",
         "differs from the text of special_enemy_desc_100"},
        {"a member no row reads", "Data/item_data",
         R"([{"id": 150, "type": 1, "sprite_name": "item_150", "colour": "red"}])",
         "Data/item_data: unknown member [0].colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since the entry is about to be overwritten or erased.
        const std::string kept = resources[c.path];
        // Empty text means two things. Under Data/ the key is erased, so the table is missing
        // altogether; under Balances/ the empty string is stored, giving a curve that exists but
        // holds no values. The rfind call with position 0 is a prefix test.
        if (c.text.empty() && std::string(c.path).rfind("Data/", 0) == 0)
            resources.erase(c.path);
        else
            resources[c.path] = c.text;
        // The second run happens only on failure, as the streamed message is not evaluated when
        // the expectation holds.
        EXPECT_TRUE(Reports(c.fragment)) << Join(ContentCheck::Run());
        // Puts the packaged text back, creating the key again if it was erased, so that damage
        // does not pile up from case to case.
        resources[c.path] = kept;
    }
}

// Without any table or curve, the one line that matters is the only line.
TEST_F(ContentCheckTest, NothingFoundSaysSoAndOnlySo) {
    resources.clear();
    const std::vector<std::string> problems = ContentCheck::Run();
    // An ASSERT, because the next check indexes problems[0] and must not run on an empty list.
    ASSERT_EQ(problems.size(), 1u) << Join(problems);
    // Comparing rfind with 0 requires the problem to begin with this sentence but leaves the rest
    // of its wording free.
    EXPECT_EQ(problems[0].rfind("The game's resources were not found", 0), 0u) << problems[0];
    // One curve is enough to be worth a full report.
    resources["Balances/easy/0/easy_enemy_armor_0"] = "1\n";
    EXPECT_GT(ContentCheck::Run().size(), 1u);
}

} // namespace
} // namespace morvane
