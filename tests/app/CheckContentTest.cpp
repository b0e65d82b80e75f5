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

TEST(CheckContent, AFaultIsPrintedAndFailsTheCommand) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("morvane_check_content_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(MORVANE_SOURCE_RESOURCES, root, fs::copy_options::recursive);
    std::ofstream(root / "Balances/normal/0/normal_enemy_health_0.csv") << "3\nthree\n";
    Outcome out = RunCheck(root.string());
    fs::remove_all(root);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.output.find("Balances/normal/0/normal_enemy_health_0: line 2 is not a number: \"three\""),
              std::string::npos)
        << out.output;
    EXPECT_EQ(out.output.find("content ok"), std::string::npos);
}

} // namespace
