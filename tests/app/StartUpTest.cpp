// The executable's start-up on an empty data folder: the saved version, the empty key index,
// the logo and exactly one change to the title screen with the settings seeded.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "platform/Version.h"

namespace {

namespace fs = std::filesystem;

using Outcome = morvane::test::CommandResult;

Outcome RunHeadless(const fs::path& dataDir, int frames) {
    const std::string command = "MORVANE_RESOURCES='" + std::string(MORVANE_SOURCE_RESOURCES) + "' '" +
                                std::string(MORVANE_EXECUTABLE) + "' --headless --data-dir '" +
                                dataDir.string() + "' --frames " + std::to_string(frames) + " 2>/dev/null";
    return morvane::test::RunCommand(command);
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StartUp, EmptyDataFolderReachesTheTitleWithTheNewPlayersSettings) {
    const fs::path dir = fs::temp_directory_path() / ("morvane_start_up_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The logo alone lasts 2.6 s (167 frames of 1/64 s); stop well after the title opened.
    Outcome out = RunHeadless(dir, 400);
    EXPECT_EQ(out.exitCode, 0) << out.output;
    EXPECT_NE(out.output.find("Screen: TitleScene"), std::string::npos) << out.output;
    const std::string appInfo = ReadFile(dir / "app_info.json");
    EXPECT_EQ(appInfo.rfind("{\n  \"version\": \"", 0), 0u) << appInfo;
    EXPECT_FALSE(fs::exists(dir / "game_info.json"));
    const std::string prefs = ReadFile(dir / "preferences.json");
    EXPECT_NE(prefs.find("sfx_vol"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("background-fx_type"), std::string::npos) << prefs;

    // Too few frames for the logo: the title is not reached, the key index is still empty.
    fs::remove_all(dir);
    out = RunHeadless(dir, 60);
    EXPECT_NE(out.output.find("Screen: LogoScene"), std::string::npos) << out.output;
    EXPECT_NE(ReadFile(dir / "preferences.json").find("{\\\"keys\\\":[]}"), std::string::npos);
    fs::remove_all(dir);
}

Outcome RunWithErrors(const std::string& environment, const std::string& dataDirArgument) {
    return morvane::test::RunCommand(
        "env " + environment + " MORVANE_RESOURCES='" + std::string(MORVANE_SOURCE_RESOURCES) + "' '" +
        std::string(MORVANE_EXECUTABLE) + "' --headless " + dataDirArgument + " 2>&1");
}

std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Every save of the run would fail for the same reason: it is said once, and the game runs on.
TEST(StartUp, AnUnusableDataFolderIsReportedOnceWithItsReason) {
    const fs::path dir = fs::temp_directory_path() / ("morvane_unusable_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "locked");
    std::ofstream(dir / "a-file") << "not a folder";
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* name;
        std::string environment, dataDir;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a file", "", "--data-dir '" + (dir / "a-file").string() + "'", "is not a folder"},
        {"no home", "-u HOME -u XDG_DATA_HOME -u MORVANE_DATA_DIR", "", "HOME is not set"},
    };
    if (::geteuid() != 0) // the superuser writes anywhere
        cases.push_back(
            {"no write access", "", "--data-dir '" + (dir / "locked").string() + "'", "cannot be written"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome out = RunWithErrors(c.environment, c.dataDir);
        EXPECT_EQ(out.exitCode, 0) << out.output;
        EXPECT_NE(out.output.find("Screen: TitleScene"), std::string::npos) << out.output;
        const std::vector<std::string> errors = ErrorLines(out.output);
        ASSERT_EQ(errors.size(), 1u) << out.output;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("nothing will be saved"), std::string::npos) << errors[0];
    }
    fs::permissions(dir / "locked", fs::perms::owner_all);
    fs::remove_all(dir);
}

// The log file tells the starts apart by their date and version, and holds the texts without
// their rich-text markup.
TEST(StartUp, TheLogFileGetsADatedLineWithTheVersionAtEachStartAndNoMarkup) {
    const fs::path dir = fs::temp_directory_path() / ("morvane_log_file_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    RunHeadless(dir, 5);
    Outcome out = RunWithErrors("", "--verbose --frames 5 --data-dir '" + dir.string() + "'");
    const std::string log = ReadFile(dir / "morvane.log");
    const std::regex start("\\[start\\] \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} UTC, Morvane " +
                           std::regex_replace(morvane::platform::version(), std::regex("\\."), "\\.") + "\n");
    EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), start), std::sregex_iterator()), 2)
        << log;
    EXPECT_NE(log.find("localization_data loaded!"), std::string::npos) << "a line that came with markup";
    EXPECT_EQ(log.find("<color"), std::string::npos) << log;
    EXPECT_NE(out.output.find("localization_data loaded!"), std::string::npos) << out.output;
    EXPECT_EQ(out.output.find("<color"), std::string::npos) << out.output;
    fs::remove_all(dir);
}

} // namespace
