/*
 * Runs sign-in, score reports, sharing and reachability against files in the test's data folder.
 * Sign-in and score reports answer through callbacks that run in a later step(), not inside the
 * call, so the tests advance a frame before they look at the answers. The services are reached
 * through shared instances and static functions, and what a test installs or forces there is taken
 * back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "World.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/services/PlatformGameServices.h"
#include "platform/services/Reachability.h"
#include "platform/services/ShareSheet.h"

using namespace morvane::platform;

namespace {
class PlatformStandInsTest : public morvane::test::World {};
} // namespace

TEST_F(PlatformStandInsTest, SignInCompletesOneFrameLaterOnlyForTheConfiguredPlayer) {
    PlatformGameServices& services = PlatformGameServices::Instance();
    EXPECT_FALSE(services.IsAvailable());
    std::vector<AuthStatus> seen;
    services.SubscribeAuthStatusChange(
        [&](AuthStatus status, const LocalPlayer&, const std::string&) { seen.push_back(status); });
    services.Authenticate();
    step();
    // With no player configured the attempt still gets an answer, a failure, and it too comes with
    // the frame.
    EXPECT_EQ(seen, std::vector<AuthStatus>{AuthStatus::Failed});

    dataFolder().Place("settings.json", R"({"local_player_id": "player-7"})");
    // Settings were already consulted above, before the file was there; Unload makes the next use
    // read the one just placed.
    Settings::Instance().Unload();
    EXPECT_TRUE(services.IsAvailable());
    services.Authenticate();
    EXPECT_FALSE(services.GetLocalPlayer().signedIn) << "never inside the call";
    step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], AuthStatus::SignedIn);
    EXPECT_TRUE(services.GetLocalPlayer().signedIn);
    EXPECT_EQ(services.GetLocalPlayer().id, "player-7");
}

TEST_F(PlatformStandInsTest, ReportsKeepEachBoardsBestAndSucceedOnlyWhenWritten) {
    PlatformGameServices& services = PlatformGameServices::Instance();
    std::vector<std::string> answers;
    auto done = [&](bool ok, const std::string& error) { answers.push_back(ok ? "ok" : "failed: " + error); };
    // The lower 300 is answered with ok but leaves the board at 500: success means the report was
    // handled and written, not that it was a new best.
    services.ReportScore("normal", 500, done);
    services.ReportScore("normal", 300, done);
    services.ReportScore("hard", 40, done);
    EXPECT_TRUE(answers.empty());
    step();
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "ok", "ok"}));
    EXPECT_EQ(dataFolder().Read("services/leaderboards.json"), "{\n  \"hard\": 40,\n  \"normal\": 500\n}");
    services.ShowLeaderboard();
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Debug, "normal: 500"));

    {
        // Writes fail only inside this block, yet the answer delivered after it is still a
        // failure. The write is therefore tried during ReportScore, and only its result waits for
        // the frame.
        morvane::test::FailingWrites failing;
        services.ReportScore("normal", 900, done);
    }
    step();
    // rfind with position 0 tests whether the answer starts with "failed".
    EXPECT_EQ(answers.back().rfind("failed", 0), 0u);
    EXPECT_EQ(dataFolder().Read("services/leaderboards.json"), "{\n  \"hard\": 40,\n  \"normal\": 500\n}");
}

TEST_F(PlatformStandInsTest, SharingWritesTheTextIntoAStampedFolder) {
    ShareSheet sheet;
    sheet.AddText("");
    sheet.AddScreenshot(); // none headless
    ShareResult result = ShareResult::Cancelled;
    sheet.SetCompletion([&](ShareResult r) { result = r; });
    sheet.Show();
    step();
    EXPECT_EQ(result, ShareResult::Shared);
    EXPECT_EQ(ShareSheet::LastFolder(), "share/20240305_120000");
    // An empty text still makes text.txt, while a screenshot without a source makes no file.
    EXPECT_EQ(dataFolder().ListNames("share/20240305_120000"), "text.txt");

    ShareSheet::InstallScreenshotSource([] { return std::optional<std::string>("\x89PNG"); });
    ShareSheet second;
    second.AddScreenshot();
    second.Show();
    ShareSheet::InstallScreenshotSource(nullptr);
    // The stamp counts whole seconds, so a second share with the same stamp gets "_2" instead of
    // mixing its files with the first.
    EXPECT_EQ(ShareSheet::LastFolder(), "share/20240305_120000_2");
    EXPECT_EQ(dataFolder().Read("share/20240305_120000_2/screenshot.png"), "\x89PNG");
}

TEST_F(PlatformStandInsTest, ReachabilityCanBeForcedAndLoopbackNeedsNoNetwork) {
    Reachability::Force(NetworkReachability::NotReachable);
    // A forced state wins even over a loopback address; nullopt lifts it again.
    EXPECT_FALSE(Reachability::ReachableFor("http://127.0.0.1:1/api/"));
    Reachability::Force(std::nullopt);
    EXPECT_TRUE(Reachability::ReachableFor("http://127.0.0.1:1/api/"));
}
