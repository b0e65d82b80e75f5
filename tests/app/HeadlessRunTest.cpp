/*
 * Starts the game's executable from the command line and judges it from outside, by its exit code,
 * its output and the files in its data folder. Each test that plays gets an empty folder, may put
 * files in it, passes it with --data-dir and removes it at the end. The runs share no folder
 * unless a test means them to, so what one run saves can't change another's transcript. The texts
 * looked for are the game's own messages, so rewording one there means changing it here too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "RunCommand.h"
#include "platform/Version.h"

namespace {

using RunResult = morvane::test::CommandResult;

// The arguments go into the command line as they stand, so a case can use shell quoting: --seed ''
// passes an empty value. Errors are dropped unless the caller gives "2>&1", which puts them into
// the output; a test that looks for a message on the error stream, or for the absence of one,
// needs that. After 120 seconds timeout ends the run with a non-zero exit code.
RunResult run(const std::string& args, const char* errors = "2>/dev/null") {
    return morvane::test::RunCommand("timeout 120 " + std::string(MORVANE_EXECUTABLE) + " " + args + " " +
                                     errors);
}

// The process id keeps test programs that run at the same time apart; within one program the name
// must differ from test to test.
std::filesystem::path freshFolder(const char* name) {
    auto p =
        std::filesystem::temp_directory_path() / ("morvane-run-" + std::to_string(::getpid()) + "-" + name);
    // An earlier process with the same id may have left a folder here, and its saved files would
    // change the run.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

// The line a run ends with, where it left the random sources.
std::string nextDraws(const std::string& transcript) {
    // Gives "" when the line is missing. If it is the last one and has no newline, the length
    // comes out huge and substr cuts it at the end of the text.
    const size_t at = transcript.find("Next random draws: ");
    return at == std::string::npos ? "" : transcript.substr(at, transcript.find('\n', at) - at);
}

TEST(HeadlessRun, TheSameSeedGivesTheSameTranscriptAndAnotherSeedOtherDraws) {
    auto a = freshFolder("a"), b = freshFolder("b"), c = freshFolder("c");
    RunResult first = run("--headless --frames 120 --seed 7 --data-dir " + a.string());
    // The same seed in another folder: the outputs can only be equal if the transcript doesn't
    // mention the data folder.
    RunResult second = run("--headless --frames 120 --seed 7 --data-dir " + b.string());
    RunResult other = run("--headless --frames 120 --seed 8 --data-dir " + c.string());
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(first.output.find("Ran 120 frames"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Seed: 7\n"), std::string::npos) << first.output;
    // Without this, a missing line would give "", which differs from the other seed's line, and
    // the last comparison would pass for nothing.
    ASSERT_NE(nextDraws(first.output), "") << first.output;
    EXPECT_EQ(first.output, second.output);
    EXPECT_NE(nextDraws(first.output), nextDraws(other.output));
    for (const auto& folder : {a, b, c})
        std::filesystem::remove_all(folder);
}

// Without --frames the run ends by itself where the player would have to act; a hung run
// is cut by the timeout and fails.
TEST(HeadlessRun, WithoutFramesStopsCleanlyAtTheFirstScreenThatWaitsForThePlayer) {
    auto dir = freshFolder("wait");
    RunResult r = run("--headless --seed 3 --data-dir " + dir.string());
    EXPECT_TRUE(r.exitCode == 0) << r.exitCode << "\n" << r.output;
    EXPECT_NE(r.output.find("TitleScene waits for the player"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Screen: TitleScene"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.json"));
    std::filesystem::remove_all(dir);
}

// --continue opens the saved run on the game screen once the title is up; without one the title
// screen stays and says why.
TEST(HeadlessRun, ContinueOpensTheSavedRunOnTheGameScreen) {
    auto dir = freshFolder("continue");
    {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the game starts.
        std::ofstream(dir / "app_info.json")
            << "{\n  \"version\": \"" << morvane::platform::version() << "\"\n}";
        std::filesystem::copy_file(std::string(MORVANE_TEST_FIXTURES) + "/SavedRun/game_info.json",
                                   dir / "game_info.json");
    }
    RunResult r = run("--headless --continue --seed 3 --data-dir " + dir.string(), "2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Screen: GameScene"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // Only the saved run is taken away; the second run uses the same folder, with whatever else
    // the first one left there.
    std::filesystem::remove(dir / "game_info.json");
    RunResult none = run("--headless --continue --seed 3 --data-dir " + dir.string());
    EXPECT_NE(none.output.find("There is no saved run to continue"), std::string::npos) << none.output;
    EXPECT_NE(none.output.find("Screen: TitleScene"), std::string::npos) << none.output;
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, MissingResourcesAreReportedAndTheRunStillEnds) {
    auto dir = freshFolder("nores");
    const char* before = std::getenv("MORVANE_RESOURCES");
    // A copy, since setenv may invalidate the pointer getenv gave; from here on the pointer only
    // tells whether the variable was set.
    const std::string saved = before ? before : "";
    ::setenv("MORVANE_RESOURCES", (dir / "no-resources").c_str(), 1);
    RunResult r = run("--headless --data-dir " + dir.string(), "2>&1");
    // Put back before any check, so later tests in this process, whose runs inherit the
    // environment, find the resources again.
    if (before)
        ::setenv("MORVANE_RESOURCES", saved.c_str(), 1);
    else
        ::unsetenv("MORVANE_RESOURCES");
    EXPECT_TRUE(r.exitCode == 0) << r.exitCode << "\n" << r.output;
    EXPECT_NE(r.output.find("The game's resources were not found in"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Ran "), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, CommandLineAnswersVersionAndHelp) {
    RunResult v = run("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_NE(v.output.find(morvane::platform::version()), std::string::npos);
    RunResult h = run("--help");
    EXPECT_EQ(h.exitCode, 0);
    for (const char* option : {"--headless", "--data-dir", "--seed", "--frames", "--verbose", "--dev",
                               "--version", "--screenshot"})
        EXPECT_NE(h.output.find(option), std::string::npos) << option;
}

// Counts are decimal digits in their range, or the run is refused before it starts, saying why.
TEST(HeadlessRun, CountsAreDecimalAndInRangeOrRefused) {
    struct Case {
        const char* args;
        const char* said; // a line of the transcript; the run is refused when it names the option
    };
    // 18446744073709551615 is the largest 64-bit unsigned number and is accepted, while one more
    // is refused. A leading zero doesn't mean octal: 010 is ten, not eight.
    const Case cases[] = {
        {"--seed -1", "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed: \"18446744073709551616\" is not a whole number"},
        {"--seed 0x10", "--seed: \"0x10\" is not a whole number"},
        {"--seed +5", "--seed: \"+5\" is not a whole number"},
        {"--seed ''", "--seed: \"\" is not a whole number"},
        {"--frames -1", "--frames: \"-1\" is not a whole number from 0 to 1000000000"},
        {"--frames 99999999999999999999", "--frames: \"99999999999999999999\" is not a whole number"},
        {"--frames 1000000001", "--frames: \"1000000001\" is not a whole number"},
        {"--frames 2.5", "--frames: \"2.5\" is not a whole number"},
        {"--frames notanumber", "--frames: \"notanumber\" is not a whole number"},
        {"--seed 18446744073709551615 --frames 0", "Seed: 18446744073709551615\n"},
        {"--seed 010 --frames 0", "Seed: 10\n"},
        {"--frames 010", "Ran 10 frames"},
        {"--frames 0", "Ran 0 frames"},
    };
    auto dir = freshFolder("counts");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // True when the text begins with "--": "--seed: ..." marks a refusal, "Seed: 10" an
        // accepted run.
        const bool refused = std::string(c.said).rfind("--", 0) == 0;
        RunResult r = run(std::string("--headless --data-dir ") + dir.string() + " " + c.args, "2>&1");
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        // Checks both ways: a refused run must fail and an accepted one must exit with 0.
        EXPECT_EQ(r.exitCode != 0, refused) << r.output;
        if (refused) {
            EXPECT_EQ(r.output.find("Ran "), std::string::npos) << r.output;
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// The id of a process that has ended, so a temporary file named after it belongs to nobody.
pid_t endedProcessId() {
    const pid_t child = ::fork();
    // _exit leaves out the exit handlers and the flushing of output buffers copied from the
    // parent, which could print the test's output twice.
    if (child == 0)
        ::_exit(0);
    // Until it is waited for, an ended child remains as a zombie and its id still counts as in
    // use.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

// The clean-up runs at the data folder's first use, which is before the log file would be
// opened for a new folder: an existing folder's log must still say what was removed.
TEST(HeadlessRun, TheLogFileSaysHowManyLeftTemporaryFilesWereRemoved) {
    auto dir = freshFolder("temporaries");
    // The file name carries the ended process's id, as in ".game_info.json.tmp-4321-1".
    const auto left = dir / (".game_info.json.tmp-" + std::to_string(endedProcessId()) + "-1");
    std::FILE* f = std::fopen(left.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"half", f);
    std::fclose(f);
    RunResult r = run("--headless --frames 5 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(left));
    std::FILE* log = std::fopen((dir / "morvane.log").c_str(), "r");
    ASSERT_NE(log, nullptr);
    std::string text;
    std::array<char, 4096> buffer{};
    // fread gives 0 at the end of the file, which ends the loop; the buffer has no closing zero,
    // so exactly n characters are appended.
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), log)) > 0;)
        text.append(buffer.data(), n);
    std::fclose(log);
    EXPECT_NE(text.find("Removed 1 temporary file"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}
