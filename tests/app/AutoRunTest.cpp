#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "RunCommand.h"
#include "platform/Version.h"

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

// A run in which nothing moves on (here a saved run the game refuses to continue, as its
// hero's class is not unlocked, so the menu waits) is reported with its state and fails; it
// never hangs.
TEST(AutoRun, AStalledRunIsReportedWithItsTurnStateAndExitCode1) {
    auto dir = freshFolder("stall");
    {
        std::ofstream(dir / "app_info.json")
            << "{\n  \"version\": \"" << morvane::platform::version() << "\"\n}";
        std::string saved = readFile(std::string(MORVANE_TEST_FIXTURES) + "/SavedRun/game_info.json");
        const size_t at = saved.find("\"classType\": 101");
        ASSERT_NE(at, std::string::npos);
        saved.replace(at, 16, "\"classType\": 105");
        std::ofstream(dir / "game_info.json") << saved;
    }
    RunResult r = run("--auto --seed 2 --stall-seconds 5 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Continuing the saved run"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("The run stalled"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scene=MenuScene turn="), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ended=stall"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// A whole full-auto run to game over: the same seed plays the same run, its summary line and
// its game log the same byte for byte, without a sanitizer report.
TEST(AutoRun, TheSameSeedPlaysTheSameRunToGameOver) {
    auto a = freshFolder("same-a"), b = freshFolder("same-b");
    RunResult first = run("--auto --seed 9 --data-dir " + a.string());
    RunResult second = run("--auto --seed 9 --data-dir " + b.string());
    for (const RunResult* r : {&first, &second}) {
        EXPECT_EQ(r->exitCode, 0) << r->output.substr(r->output.size() > 3000 ? r->output.size() - 3000 : 0);
        EXPECT_EQ(r->output.find("runtime error"), std::string::npos);
        EXPECT_EQ(r->output.find("Sanitizer"), std::string::npos);
    }
    const auto line = [](const std::string& out) {
        const size_t at = out.find("run over: ");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    ASSERT_NE(line(first.output), "");
    EXPECT_NE(line(first.output).find("run over: seed=9 turns="), std::string::npos) << line(first.output);
    EXPECT_NE(line(first.output).find(" ended=over"), std::string::npos) << line(first.output);
    EXPECT_EQ(line(first.output), line(second.output));
    // The skill bar charges in a run without a window too: a used skill comes back.
    EXPECT_EQ(first.output.find("this.onAssign is null."), std::string::npos);
    size_t uses = 0;
    for (size_t at = first.output.find(" uses "); at != std::string::npos;
         at = first.output.find(" uses ", at + 1))
        ++uses;
    EXPECT_GE(uses, 3u) << "skills used in the run";
    const std::string log = readFile(a / "game_log.json");
    EXPECT_NE(log.find("\"Logs\""), std::string::npos);
    EXPECT_EQ(log, readFile(b / "game_log.json"));
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

} // namespace
