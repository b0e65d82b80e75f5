/*
 * Runs the game in a virtual X display against a local test server and checks that the credits and
 * the update notice it serves get opened in the window. The fixture copies the sample content,
 * replaces two files in it, starts a server on the copy and writes that server's settings into a
 * saved run's folder. Each test then runs one shell script and judges the outcome by the game's
 * log, the server's count of requests and the screenshot. Without the window front end or the X
 * tools the tests skip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TestServer.h"
#include "WindowDrive.h"

namespace {

using namespace morvane::test;
namespace fs = std::filesystem;

// The four entries are the "4 rows" the log must report, and the game's stored copy is compared
// with this text byte for byte, so even a change of spacing here has to survive the trip.
const char* kServerCredits = R"({"version": "5", "contributors": [
  {"portrait_number": 4, "nickname": "Seo-yeon Park", "contribution_type": "Pixel art"},
  {"portrait_number": 9, "nickname": "Lukas Brandt", "contribution_type": "Balance testing"},
  {"portrait_number": 2, "nickname": "Amara Okafor", "contribution_type": "French text"},
  {"portrait_number": 6, "nickname": "Ren Takahashi", "contribution_type": "Bug reports"}]})";

// The notice opens only for a feed newer than the game, hence 99; the credits test swaps in
// version 1 to keep the title clear.
const char* kNewerFeed = R"({"version": "99", "updateDetail": [
  {"language": "en", "title": "Version 9.9 is out", "messages": ["Four new enemies.", "The shop keeps its offers."]},
  {"language": "kr", "title": "9.9 버전", "messages": ["새 적 넷.", "상점이 제안을 지킵니다."]}]})";

// The game from the logo to the title, its window found. It takes its picture itself at the
// moment $MOMENT names (the popup's opening, then half a second) and quits.
const std::string kToTitle = std::string(R"(#!/bin/sh
timeout 200 "$GAME" --data-dir "$DIR" --frames 100000 --screenshot "$DIR/$SHOT" --screenshot-on "$MOMENT" --screenshot-after 0.5 > "$DIR/game.out" 2>&1 &
pid=$!
)") + kScreenDriveHelpers;

// On the menu, the Credit button (the menu layout's position from its centre).
const std::string kCredit = kToTitle + kTitleToMenu + R"(
at 350 -210
wait $pid
echo "game exit $?"
)";

// The title's update notice.
const std::string kUpdateNotice = kToTitle + R"(
wait $pid
echo "game exit $?"
)";

class ContentInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        // A skip leaves SetUp early but TearDown still runs, so it has to cope with a null server
        // and unset paths.
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
        // The process id keeps simultaneous test processes apart. An id can come round again, so
        // leftovers under the same name are removed before the copy.
        content = fs::temp_directory_path() / ("morvane-window-content-" + std::to_string(::getpid()));
        fs::remove_all(content);
        fs::copy(TestServer::SampleContent(), content, fs::copy_options::recursive);
        // Each unnamed stream closes at the end of its statement, so the text is on disk before
        // the server starts.
        std::ofstream(content / "Credits" / "credits.json") << kServerCredits;
        std::ofstream(content / "download" / "android-update.json") << kNewerFeed;
        server = std::make_unique<TestServer>(TestServer::Plain,
                                              std::vector<std::string>{"--content", content.string()});
        ASSERT_TRUE(server->running());
        dir = SavedRunFolder("content-window", "SavedRun");
        // The server supplies bare JSON members, pasted between these braces, so it must be
        // running before the settings can be written.
        std::ofstream(dir / "settings.json")
            << "{\"request_timeout_seconds\": 5, " << server->contentSettingsMembers() << "}";
        std::ofstream(dir / "preferences.json") << R"({
  "PlayerPrefsKeys": "{\"keys\":[\"Language\"]}",
  "Language": "en", "Language_type": "String"
})";
#endif
    }
    void TearDown() override {
        // The server goes first, as it serves from the content folder removed below. After a skip
        // the pointer is null and this does nothing.
        server.reset();
        const auto folder = fs::current_path() / "content-screenshots";
        fs::create_directories(folder);
        for (const char* shot : {"credits.png", "update.png"})
            if (fs::exists(dir / shot))
                fs::copy_file(dir / shot, folder / shot, fs::copy_options::overwrite_existing);
        // A failed test leaves its log, saved files and server content in the temporary folder.
        if (!HasFailure()) {
            fs::remove_all(dir);
            fs::remove_all(content);
        }
    }
    fs::path dir, content;
    std::unique_ptr<TestServer> server;
};

} // namespace

// The feed is rewritten after SetUp has started the server, so the test relies on the server
// reading the file when it is asked, not at its start.
TEST_F(ContentInWindow, AClickOnCreditShowsTheServersContributorsAndKeepsThemForOfflineUse) {
#ifdef MORVANE_HAVE_SDL
    // The feed is not newer here: the title opens no notice.
    std::ofstream(content / "download" / "android-update.json") << R"({"version": "1", "updateDetail": []})";
    const auto r =
        RunUnderXvfb(dir, kCredit, "SDL_AUDIODRIVER=dummy SHOT=credits.png MOMENT=UIPopupCredit.Open");
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(game.find("UIPopupCredit.Open: 4 rows"), std::string::npos) << game;
    EXPECT_EQ(ReadText(dir / "Credits" / "credits.json"), kServerCredits);
    // Logins and credits requests are counted apart: two logins, yet the credits themselves are
    // fetched just once.
    EXPECT_EQ(server->requestsTo("content-login").size(), 2u) << "the title's mirror and the credits";
    EXPECT_EQ(server->requestsTo("credits").size(), 1u);
    // The password the server printed must not turn up in the game's log, which holds both its
    // standard and error output.
    EXPECT_EQ(game.find(server->printedSettings().at("content_password")), std::string::npos);
    const Picture shot = LoadPicture(dir / "credits.png");
    EXPECT_GT(shot.width, 0);
#endif
}

TEST_F(ContentInWindow, ANewerFeedOpensTheUpdateNoticeAtTheTitle) {
#ifdef MORVANE_HAVE_SDL
    const auto r = RunUnderXvfb(dir, kUpdateNotice,
                                "SDL_AUDIODRIVER=dummy SHOT=update.png MOMENT=UIPopupUpdateMessage.Open");
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(game.find("UIPopupUpdateMessage.Open"), std::string::npos) << game;
    EXPECT_EQ(server->requestsTo("update-feed").size(), 1u);
    const Picture shot = LoadPicture(dir / "update.png");
    EXPECT_GT(shot.width, 0);
#endif
}
