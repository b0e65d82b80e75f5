/*
 * Runs the game executable with --check-content against a resource folder and compares its exit
 * code and standard output with the expected verdict. The packaged resources must pass; the
 * damaged cases each change one file in a temporary copy, so the source tree is only read.
 * RunCheck hands the folder to the child process through MORVANE_RESOURCES, and CheckWithFile
 * prepares the damaged copy before calling it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RunCommand.h"

namespace {

using Outcome = morvane::test::CommandResult;

Outcome RunCheck(const std::string& resources) {
    // The single quotes let both paths hold spaces, but neither may contain a single quote itself.
    // Standard error is dropped so that tests can compare the whole output exactly.
    const std::string command = "MORVANE_RESOURCES='" + resources + "' '" + std::string(MORVANE_EXECUTABLE) +
                                "' --check-content 2>/dev/null";
    return morvane::test::RunCommand(command);
}

TEST(CheckContent, ThePackagedContentIsOk) {
    Outcome out = RunCheck(MORVANE_SOURCE_RESOURCES);
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(out.output, "content ok\n");
}

// A copy of the packaged resources with one file (a curve, a layout) replaced, checked by the
// command.
Outcome CheckWithFile(const std::string& file, const std::string& text) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side apart. Calls within one process
    // share the name, so the folder is cleared first: fs::copy without an overwrite option fails
    // on files that already exist.
    const fs::path root = fs::temp_directory_path() / ("morvane_check_content_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(MORVANE_SOURCE_RESOURCES, root, fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // child process reads it.
    std::ofstream(root / file) << text;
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
    // Every row is a valid number, which leaves the count, 10 instead of 1000, as the only fault.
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
        Outcome out = CheckWithFile("Balances/normal/0/normal_enemy_health_0.csv", c.text);
        EXPECT_EQ(out.exitCode, 1);
        EXPECT_NE(out.output.find(c.line), std::string::npos) << out.output;
        EXPECT_EQ(out.output.find("content ok"), std::string::npos);
    }
}

// The display's layout and templates: a sprite its atlas lacks and a child a part names that the
// layout does not have each fail the check.
TEST(CheckContent, ADisplaySpriteOrChildThatIsNotThereFailsTheCommand) {
    auto readText = [](const std::string& path) {
        std::ifstream in(std::string(MORVANE_SOURCE_RESOURCES) + "/" + path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Replaces the first match only. A missing text is reported but returned unchanged, since
    // ASSERT_NE cannot be used in a lambda that returns a value.
    auto without = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        std::string file, text;
        const char* line;
    };
    // Each edit renames one side of a reference and keeps the JSON well formed, so the failure
    // comes from the lookup and not from parsing.
    const Case cases[] = {
        {"a sprite the atlas lacks", "Atlases/ui.json",
         without(readText("Atlases/ui.json"), "\"skill_ready_glow\"", "\"skill_ready_glow_gone\""),
         "Image sprite \"skill_ready_glow\" is not in the atlas \"ui\""},
        {"a child the layout lacks", "Layouts/UIGame.json",
         without(readText("Layouts/UIGame.json"), "\"name\": \"TxtCoin\"", "\"name\": \"TxtGold\""),
         "Template UIGame: UIGame.txtCoin names no child \"TxtCoin\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome out = CheckWithFile(c.file, c.text);
        EXPECT_EQ(out.exitCode, 1);
        EXPECT_NE(out.output.find(c.line), std::string::npos) << out.output;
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
    // Exact equality, unlike a find, also rules out any further lines.
    EXPECT_EQ(out.output, "The game's resources were not found in \"" + empty.string() +
                              "\" (they are looked for next to the executable, or where MORVANE_RESOURCES "
                              "points)\n");
}

} // namespace
