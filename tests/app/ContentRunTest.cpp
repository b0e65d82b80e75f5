/*
 * Starts the game's executable twice without a window against a local test server and compares the
 * balance files it stores with the server's own. Both starts share one data folder, so what the
 * first leaves there decides what the second has to fetch. The server lives through both, so its
 * request counts are running totals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "RunCommand.h"
#include "TestServer.h"

namespace {

using morvane::test::TestServer;
namespace fs = std::filesystem;

fs::path freshFolder(const std::string& name) {
    auto p = fs::temp_directory_path() / ("morvane-content-run-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Keys are paths relative to the root, so two folders in different places compare equal when their
// files match. A missing, extra or altered file makes the maps differ; empty folders go unnoticed.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = morvane::test::ReadFileText(entry.path());
    return files;
}

size_t countRoute(const TestServer& server, const std::string& route) {
    return server.requestsTo(route).size();
}

} // namespace

// A headless start stops at the title once its balance mirror has answered: the mirror then
// equals the server's files, and a second start fetches no table.
TEST(ContentRun, AHeadlessStartMirrorsTheServersBalancesAndASecondStartFetchesNoTable) {
    const fs::path content = freshFolder("server");
    fs::copy(TestServer::SampleContent(), content, fs::copy_options::recursive);
    TestServer server(TestServer::Plain, {"--content", content.string()});
    ASSERT_TRUE(server.running());
    const fs::path data = freshFolder("data");
    std::ofstream(data / "settings.json")
        << "{\"request_timeout_seconds\": 3, " << server.contentSettingsMembers() << "}";
    // Error output is merged in, so the later search for the password covers both streams. A start
    // that hangs is ended after 300 seconds and fails the exit code check.
    const std::string command = "timeout 300 " + std::string(MORVANE_EXECUTABLE) + " --headless --data-dir " +
                                data.string() + " 2>&1";

    const morvane::test::CommandResult first = morvane::test::RunCommand(command);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("TitleScene waits for the player"), std::string::npos) << first.output;
    // Stops the test here if the folder is absent, since the directory iterator in tree throws on
    // a missing root.
    ASSERT_TRUE(fs::exists(data / "Balances"));
    EXPECT_EQ(tree(data / "Balances"), tree(content / "Balances"));
    EXPECT_EQ(countRoute(server, "balances-table"), 9u);
    EXPECT_EQ(countRoute(server, "update-feed"), 1u);
    // The token stays in the owner-only preferences and out of the output.
    const std::string preferences = morvane::test::ReadFileText(data / "preferences.json");
    EXPECT_NE(preferences.find("\"JWT\""), std::string::npos);
    struct stat info {};
    ::stat((data / "preferences.json").c_str(), &info);
    // The mask drops the file type bits and keeps the permissions: 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(first.output.find(server.printedSettings().at("content_password")), std::string::npos);

    const morvane::test::CommandResult second = morvane::test::RunCommand(command);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(countRoute(server, "balances-pattern"), 6u);
    // Still 9 in total: fetching every table again would have made it 18.
    EXPECT_EQ(countRoute(server, "balances-table"), 9u);
    EXPECT_EQ(tree(data / "Balances"), tree(content / "Balances"));
    if (!::testing::Test::HasFailure()) {
        fs::remove_all(data);
        fs::remove_all(content);
    }
}
