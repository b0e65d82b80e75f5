#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "RunCommand.h"
#include "TestServer.h"

namespace {

using morvane::test::TestServer;
namespace fs = std::filesystem;

fs::path freshFolder(const std::string& name) {
    auto p = fs::temp_directory_path() / ("morvane-online-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

void writeSettings(const fs::path& folder, const std::string& url, const char* extra = "") {
    std::ofstream(folder / "settings.json") << "{\"rank_server_url\": \"" << url
                                            << "\", \"local_player_id\": \"auto-player\", "
                                               "\"request_timeout_seconds\": 3"
                                            << extra << "}";
}

struct PlayedRun {
    morvane::test::CommandResult result;
    std::string summary() const {
        const size_t at = result.output.find("run over: ");
        return at == std::string::npos ? std::string()
                                       : result.output.substr(at, result.output.find('\n', at) - at);
    }
};

PlayedRun play(const fs::path& folder, const std::string& extra = "") {
    PlayedRun run;
    // A short run (VeryHard); a run is killed only when it hangs, which fails it.
    run.result = morvane::test::RunCommand("timeout 900 " + std::string(MORVANE_EXECUTABLE) +
                                           " --headless --auto --seed 9 --difficulty VeryHard --data-dir " +
                                           folder.string() + extra + " 2>&1");
    return run;
}

} // namespace

// The full-auto run signs in as the menu would, plays to game over, and exits once the server
// has the run: it is in the top scores and the local game log is gone.
TEST(OnlineRun, AFullAutoRunSignsInSubmitsAndExits) {
    TestServer server;
    ASSERT_TRUE(server.running());
    const fs::path folder = freshFolder("submits");
    writeSettings(folder, server.url());
    const PlayedRun run = play(folder);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_NE(run.summary().find("run over: seed=9 "), std::string::npos) << run.result.output;
    ASSERT_EQ(server.requestsTo("create-user").size(), 1u);
    EXPECT_EQ(server.requestsTo("create-user")[0].body, R"({"platform":"PC","platform_id":"auto-player"})");
    ASSERT_EQ(server.requestsTo("submit-score").size(), 1u);
    EXPECT_NE(server.requestsTo("submit-score")[0].body.find("\"log_data\":\"{\\n  \\\"version\\\""),
              std::string::npos);
    EXPECT_NE(server.stateText().find("\"nickname\": \"Auto\""), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "token.json"));
    EXPECT_FALSE(fs::exists(folder / "game_log.json"));
    EXPECT_TRUE(fs::exists(folder / "highscore_info.json"));
    fs::remove_all(folder);
}

// Whatever the server does, the run ends the same way, keeping its high score and game log. A
// request without an overall time-out would hold a stalled run for ever (the runs are killed
// after 900 s, which fails them). The runs are played side by side.
TEST(OnlineRun, AServerThatFailsNeverHoldsTheRunOrChangesItsEnd) {
    struct Case {
        const char* name;
        const char* route; // null: the server is down
        const char* fault;
        bool tokenKept;
        const char* extra = "";
    };
    const Case cases[] = {
        {"the server is down", nullptr, nullptr, false},
        {"--offline: nothing is sent", "*", R"({"mode": "status", "status": 500})", false, " --offline"},
        {"the submission stalls", "submit-score", R"({"mode": "never"})", true},
        {"the sign-in stalls", "create-user", R"({"mode": "never"})", false},
        {"500", "submit-score", R"({"mode": "status", "status": 500})", false},
        {"401", "submit-score", R"({"mode": "status", "status": 401})", false},
        {"garbage", "*", R"({"mode": "garbage"})", false},
    };
    const fs::path offline = freshFolder("offline");
    std::future<PlayedRun> reference = std::async(std::launch::async, [&] { return play(offline); });
    std::vector<std::unique_ptr<TestServer>> servers;
    std::vector<fs::path> folders;
    std::vector<std::future<PlayedRun>> runs;
    for (const Case& c : cases) {
        servers.push_back(std::make_unique<TestServer>());
        ASSERT_TRUE(servers.back()->running());
        folders.push_back(freshFolder("fault-" + std::to_string(folders.size())));
        writeSettings(folders.back(), servers.back()->url());
        if (c.route)
            servers.back()->setFault(c.route, c.fault);
        else
            servers.back()->stop();
        runs.push_back(
            std::async(std::launch::async, [folder = folders.back(), extra = std::string(c.extra)] {
                return play(folder, extra);
            }));
    }
    const PlayedRun offlineRun = reference.get();
    ASSERT_EQ(offlineRun.result.exitCode, 0) << offlineRun.result.output;
    // Without the settings the online features only say so.
    EXPECT_NE(offlineRun.result.output.find("not configured"), std::string::npos);
    ASSERT_NE(offlineRun.summary(), "");
    fs::remove_all(offline);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const PlayedRun run = runs[i].get();
        EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
        EXPECT_EQ(run.summary(), offlineRun.summary());
        EXPECT_EQ(fs::exists(folders[i] / "token.json"), c.tokenKept);
        EXPECT_TRUE(fs::exists(folders[i] / "game_log.json"));
        EXPECT_TRUE(fs::exists(folders[i] / "highscore_info.json"));
        if (*c.extra) {
            EXPECT_TRUE(servers[i]->requests().empty());
        }
        fs::remove_all(folders[i]);
    }
}
