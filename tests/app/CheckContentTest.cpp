#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunCommand.h"

namespace {

using Outcome = morvane::test::CommandResult;

Outcome RunCheck(const std::string& resources) {
    const std::string command = "MORVANE_RESOURCES='" + resources + "' '" + std::string(MORVANE_EXECUTABLE) +
                                "' --check-content 2>/dev/null";
    return morvane::test::RunCommand(command);
}

TEST(CheckContent, ThePackagedContentIsOk) {
    Outcome out = RunCheck(MORVANE_SOURCE_RESOURCES);
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(out.output, "content ok\n");
}

// A copy of the packaged resources with one curve replaced, checked by the command.
Outcome CheckWithCurve(const std::string& curve, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("morvane_check_content_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(MORVANE_SOURCE_RESOURCES, root, fs::copy_options::recursive);
    std::ofstream(root / curve) << text;
    Outcome out = RunCheck(root.string());
    fs::remove_all(root);
    return out;
}

TEST(CheckContent, AFaultIsPrintedAndFailsTheCommand) {
    struct Case {
        const char* name;
        std::string text;
        const char* line;
    };
    std::string tenRows;
    for (int i = 1; i <= 10; ++i)
        tenRows += std::to_string(i) + "\n";
    const Case cases[] = {
        {"unreadable line", "3\nthree\n",
         "Balances/normal/0/normal_enemy_health_0: line 2 is not a number: \"three\""},
        {"cut to ten rows", tenRows,
         "Balances/normal/0/normal_enemy_health_0: holds 10 values, 1000 expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome out = CheckWithCurve("Balances/normal/0/normal_enemy_health_0.csv", c.text);
        EXPECT_EQ(out.exitCode, 1);
        EXPECT_NE(out.output.find(c.line), std::string::npos) << out.output;
        EXPECT_EQ(out.output.find("content ok"), std::string::npos);
    }
}

// Resources that are not there are one line, not a line per missing id.
TEST(CheckContent, AnEmptyResourceFolderIsOneLine) {
    namespace fs = std::filesystem;
    const fs::path empty =
        fs::temp_directory_path() / ("morvane_empty_resources_" + std::to_string(::getpid()));
    fs::create_directories(empty);
    Outcome out = RunCheck(empty.string());
    fs::remove_all(empty);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.output, "The game's resources were not found in \"" + empty.string() +
                              "\" (they are looked for next to the executable, or where MORVANE_RESOURCES "
                              "points)\n");
}

} // namespace
