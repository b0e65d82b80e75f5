/*
 * Runs the built game as a child process and judges it by its exit code, its printed output and
 * the files it leaves in a data folder. A test makes an empty folder, names it in the arguments,
 * lets the run finish and then reads the log or JSON from it. The last test stays in this process
 * instead and registers the screens twice, with the development flag off and then on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "RunCommand.h"
#include "World.h"
#include "boot/GameScreens.h"
#include "foundation/app/App.h"
#include "foundation/app/ScreenTable.h"
#include "platform/Scenes.h"
#include "platform/Version.h"

namespace {

using morvane::test::CommandResult;
using morvane::test::ReadFileText;

// The process id keeps apart test programs running at the same time, and the name keeps apart the
// folders within one. The folder is emptied first because a log left by an earlier process with
// the same id could satisfy a check.
std::filesystem::path FreshFolder(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("morvane-screen-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

// The arguments go into the command line unquoted, so none of them may contain a space. A game
// that hangs is ended after 120 seconds with timeout's own exit code 124, which is neither the 0
// nor the 2 the tests expect.
CommandResult RunGame(const std::string& args) {
    return morvane::test::RunCommand("timeout 120 " + std::string(MORVANE_EXECUTABLE) + " " + args + " 2>&1");
}

// Each test screen opens in the logo's place and logs what it checks.
TEST(TestScreensRun, EachTestScreenOpensInsteadOfTheLogoAndLogsItsFigures) {
    struct Case {
        const char* screen;
        std::vector<std::string> logged;
    };
    // The order of the texts does not matter. One that ends in a newline fixes the end of the
    // logged line, so "hp: 4" cannot be met by "hp: 40"; one that stops early, such as "[log]
    // Sword: ", leaves the figure open.
    const Case kCases[] = {
        {"MonsterStatsScene",
         {"[log] turn: 1, dmg: 1, armor: 0, hp: 4\n", "[log] turn: 41, dmg: 1, armor: 1, hp: 4\n",
          "[log] turn: 65, dmg: 1, armor: 1, hp: 4\n", "[log] turn: 600, dmg: 8, armor: 11, hp: 30\n",
          "[log] turn: 805, dmg: 11, armor: 14, hp: 40\n"}},
        {"GoldBalanceCurveScene", {"[log] 30\n", "[log] 248\n"}},
        {"EnemyDamageScene", {"Easy , turn: 1: Damage = 3\n", "Easy , turn: 991: Damage = 2147483647\n"}},
        {"ScratchTestScene", {"[log] a: 4\n", "[log] b: 3\n", "[log] edges: 9, 5, 3\n"}},
        {"BlockSelectSimulationScene", {"[log] Sword: ", "[log] Skull: "}},
        {"BlockGeneratorByWeightScene", {"[log] 블록 생성 결과 (10000회)\n", "[log] 코인: "}},
        {"ExperienceDifferencesScene", {"experience differences: 99 entries: 42, 39, 37, 35, 33, "}},
        {"LetterBoxScene",
         {"[log] 1080 x 2400: letterbox (0, 0.1, 1, 0.8), expanded half-height 6.25\n",
          "[log] 1080 x 1920: letterbox (0, 0, 1, 1), expanded half-height 5\n"}},
        {"LineGraphScene", {"[log] LineGraph: 120 values, 21 points, 0.5909091 apart\n"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.screen);
        const auto dir = FreshFolder(c.screen);
        const CommandResult r = RunGame("--dev --headless --seed 5 --screen " + std::string(c.screen) +
                                        " --data-dir " + dir.string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(std::string("Screen: ") + c.screen), std::string::npos) << r.output;
        const std::string log = ReadFileText(dir / "morvane.log");
        EXPECT_EQ(log.find("LogoScene"), std::string::npos) << log;
        EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
        for (const std::string& line : c.logged)
            EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        if (std::string(c.screen) == "ScratchTestScene") {
            EXPECT_NE(ReadFileText(dir / "preferences.json").find("\"Test\""), std::string::npos);
        }
        // HasFailure covers the whole test so far, so after one screen fails its folder and those
        // of the screens after it stay on disk.
        if (!testing::Test::HasFailure())
            std::filesystem::remove_all(dir);
    }
}

TEST(TestScreensRun, TheGeneratorWritesTheSameFileIntoTheDataFolderEachTime) {
    const auto dir = FreshFolder("experience");
    const std::string args =
        "--dev --headless --screen ExperienceDifferencesScene --data-dir " + dir.string();
    ASSERT_EQ(RunGame(args).exitCode, 0);
    const std::string first = ReadFileText(dir / "experience_differences.json");
    // The second run finds the first one's file in place, so appending to it would show as a
    // difference. Equality alone would also hold for two empty texts, hence the check for an entry
    // below.
    ASSERT_EQ(RunGame(args).exitCode, 0);
    EXPECT_EQ(ReadFileText(dir / "experience_differences.json"), first);
    EXPECT_NE(first.find("\"next\": 42"), std::string::npos) << first;
    size_t entries = 0;
    for (size_t at = first.find("\"next\""); at != std::string::npos; at = first.find("\"next\"", at + 1))
        ++entries;
    EXPECT_EQ(entries, 99u);
    std::filesystem::remove_all(dir);
}

TEST(TestScreensRun, TheOptionIsRefusedWithoutDevOrWithANameItDoesNotKnow) {
    const auto dir = FreshFolder("refused");
    struct Case {
        const char* args;
        const char* says;
    };
    const Case kCases[] = {
        {"--headless --screen MonsterStatsScene", "--dev"},
        {"--dev --headless --screen LogoScene", "is not one of"},
        {"--dev --headless --screen Nothing", "is not one of"},
        {"--dev --headless --auto --screen MonsterStatsScene", "excludes"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.args);
        const CommandResult r = RunGame(std::string(c.args) + " --data-dir " + dir.string());
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // The four refused runs share this folder, so a single check at the end catches a log opened
    // by whichever of them got too far.
    EXPECT_FALSE(std::filesystem::exists(dir / "morvane.log"));
    std::filesystem::remove_all(dir);
}

// Outside development runs the test screens are neither registered nor known to the table.
class TestScreenTable : public morvane::test::World {};

TEST_F(TestScreenTable, TestScreensExistOnlyWhereTheDevelopmentToolsDo) {
    auto& scenes = morvane::platform::SceneManager::Instance();
    morvane::platform::setDevBuild(false);
    morvane::RegisterGameScreens();
    const morvane::IScreenTable* table = morvane::App::Screens().Get();
    ASSERT_NE(table, nullptr);
    // A known screen is looked up first, so that the null results below mean absent test screens
    // and not an empty table.
    EXPECT_NE(table->Find("MenuScene"), nullptr);
    for (const morvane::ScreenEntry& screen : morvane::TestScreens()) {
        SCOPED_TRACE(screen.name);
        EXPECT_FALSE(scenes.IsRegistered(screen.name));
        EXPECT_EQ(table->Find(screen.name), nullptr);
    }
    morvane::platform::setDevBuild(true);
    morvane::RegisterGameScreens();
    for (const morvane::ScreenEntry& screen : morvane::TestScreens()) {
        SCOPED_TRACE(screen.name);
        EXPECT_TRUE(scenes.IsRegistered(screen.name));
        // Addresses are compared: the table has to hand out the entry of TestScreens() itself, not
        // a copy. The pointer was taken before the second registration and must still be good
        // after it.
        EXPECT_EQ(table->Find(screen.name), &screen);
    }
    // The loops above would pass on an empty list, so the size is fixed here; adding or removing a
    // test screen means changing this number.
    EXPECT_EQ(morvane::TestScreens().size(), 12u);
}

} // namespace
