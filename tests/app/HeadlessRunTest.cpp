#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "RunCommand.h"
#include "platform/Version.h"

namespace {

using RunResult = morvane::test::CommandResult;

RunResult run(const std::string& args, const char* errors = "2>/dev/null") {
    return morvane::test::RunCommand("timeout 120 " + std::string(MORVANE_EXECUTABLE) + " " + args + " " +
                                     errors);
}

std::filesystem::path freshFolder(const char* name) {
    auto p =
        std::filesystem::temp_directory_path() / ("morvane-run-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

TEST(HeadlessRun, TheSameSeedGivesTheSameTranscript) {
    auto a = freshFolder("a"), b = freshFolder("b");
    RunResult first = run("--headless --frames 120 --seed 7 --data-dir " + a.string());
    RunResult second = run("--headless --frames 120 --seed 7 --data-dir " + b.string());
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(first.output.find("Ran 120 frames"), std::string::npos) << first.output;
    EXPECT_EQ(first.output, second.output);
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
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

TEST(HeadlessRun, MissingResourcesAreReportedAndTheRunStillEnds) {
    auto dir = freshFolder("nores");
    const char* before = std::getenv("MORVANE_RESOURCES");
    const std::string saved = before ? before : "";
    ::setenv("MORVANE_RESOURCES", (dir / "no-resources").c_str(), 1);
    RunResult r = run("--headless --data-dir " + dir.string(), "2>&1");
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
    for (const char* option :
         {"--headless", "--data-dir", "--seed", "--frames", "--verbose", "--dev", "--version"})
        EXPECT_NE(h.output.find(option), std::string::npos) << option;
    RunResult bad = run("--frames notanumber");
    EXPECT_NE(bad.exitCode, 0);
}

} // namespace
