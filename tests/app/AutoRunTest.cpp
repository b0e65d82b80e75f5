#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "RunCommand.h"

namespace {

using RunResult = morvane::test::CommandResult;

RunResult run(const std::string& args, const char* errors = "2>&1") {
    return morvane::test::RunCommand("timeout 300 " + std::string(MORVANE_EXECUTABLE) + " --headless " +
                                     args + " " + errors);
}

std::filesystem::path freshFolder(const char* name) {
    auto p =
        std::filesystem::temp_directory_path() / ("morvane-auto-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A name the run cannot use is refused before anything starts, with the names it knows.
TEST(AutoRun, UnknownNamesAndOptionsWithoutAutoAreRefusedWithExitCode2) {
    struct Case {
        const char* args;
        const char* said;
    };
    const Case cases[] = {
        {"--auto --difficulty Impossible", "\"Impossible\" is not one of Easy, Normal, Hard, VeryHard"},
        {"--auto --class Knight", "\"Knight\" is not one of Adventurer, Ranger"},
        {"--auto --race Gnome", "\"Gnome\" is not one of Human, Elf"},
        {"--auto --race 101", "\"101\" is not one of Human"},
        {"--difficulty Easy", "--difficulty requires --auto"},
        {"--auto --stall-seconds soon", "--stall-seconds: \"soon\" is not a whole number"},
        {"--no-such-option", "--no-such-option"},
    };
    auto dir = freshFolder("refused");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = run(std::string("--data-dir ") + dir.string() + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Ran "), std::string::npos) << r.output;
    }
    std::filesystem::remove_all(dir);
}

// A fresh folder gets a new hero of the chosen kind; the same folder later continues that run.
TEST(AutoRun, StartsTheChosenNewRunAndContinuesItOnTheSameFolder) {
    auto dir = freshFolder("new");
    RunResult first =
        run("--auto --seed 4 --frames 200 --difficulty hard --class Ranger --race Orc --data-dir " +
            dir.string());
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("New run: Hard, Orc Ranger"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Screen: GameScene"), std::string::npos) << first.output;
    const std::string saved = readFile(dir / "game_info.json");
    EXPECT_NE(saved.find("\"dungeonInfo\":{"), std::string::npos) << saved.substr(0, 300);
    EXPECT_NE(saved.find("\"nickname\":\"Auto\""), std::string::npos) << saved.substr(0, 300);

    RunResult again = run("--auto --seed 4 --frames 200 --data-dir " + dir.string());
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("Continuing the saved run"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("New run:"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("Screen: GameScene"), std::string::npos) << again.output;
    std::filesystem::remove_all(dir);

    auto plain = freshFolder("plain");
    RunResult defaults = run("--auto --seed 4 --frames 200 --data-dir " + plain.string());
    EXPECT_NE(defaults.output.find("New run: Normal, Human Adventurer"), std::string::npos)
        << defaults.output;
    std::filesystem::remove_all(plain);
}

} // namespace

namespace {

// A run in which nothing moves on is reported with its turn state and fails; it never hangs.
TEST(AutoRun, AStalledRunIsReportedWithItsTurnStateAndExitCode1) {
    auto dir = freshFolder("stall");
    RunResult r = run("--auto --seed 2 --stall-seconds 3 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("The run stalled"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scene=GameScene turn=Player"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("run over: seed=2 turns=0 score=0 level=1 ended=stall"), std::string::npos)
        << r.output;
    std::filesystem::remove_all(dir);
}

} // namespace
