// The executable's start-up on an empty data folder: the saved version, the empty key index,
// the logo and exactly one change to the title screen with the settings seeded.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RunCommand.h"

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

} // namespace
