/*
 * Clicks the menu's buttons against a small HTTP server on this machine and checks the toasts, the
 * scenes loaded and the fetched results. Each test starts its own server and writes its address to
 * settings.json; a test then places a token, fixes the answers of single routes, opens the menu
 * and clicks. Further tests cover an answer that comes too late, and the mailing of the saved
 * game: how the key is padded, how the text is enciphered and escaped into a mailto link, and when
 * nothing is sent.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "RunCommand.h"
#include "TestServer.h"
#include "foundation/core/GameConstants.h"
#include "foundation/game/GameManager.h"
#include "online/FetchedRankings.h"
#include "online/NetworkManager.h"
#include "platform/Json.h"
#include "platform/Settings.h"
#include "platform/services/LinkOpener.h"

using namespace morvane;

namespace {

// Turns a text into a quoted, escaped JSON string, so that a JSON body can sit as a string value
// inside the fault description: {"season": 7} becomes "{\"season\": 7}".
std::string jsonText(const std::string& text) {
    return platform::json::write(platform::json::Value(text));
}

// A loopback rank server the menu's settings point at.
class MenuActionsTest : public test::MenuWorld {
protected:
    // The base class goes first, as Configure writes to its data folder; the server must be
    // running before its address can be written there.
    void SetUp() override {
        MenuWorld::SetUp();
        server = std::make_unique<test::TestServer>();
        ASSERT_TRUE(server->running());
        Configure(server->url());
    }
    void TearDown() override {
        server.reset();
        MenuWorld::TearDown();
    }
    // The extra text is pasted in right after the timeout, so it has to begin with a comma. Unload
    // drops the settings already read, so the next use reads the new file.
    void Configure(const std::string& url, const std::string& extra = "") {
        dataFolder().Place("settings.json", "{\"rank_server_url\": \"" + url +
                                                "\", \"request_timeout_seconds\": 2" + extra + "}");
        platform::Settings::Instance().Unload();
    }
    // A token the server knows, through its own sign-in.
    void PlaceToken() {
        // Waits for the task and for the count of pending sign-ins to reach zero. A failed ASSERT
        // here leaves only this helper, not the test that called it.
        platform::Task<platform::Unit> t = NetworkManager::Instance().CreateUser("PC", "player-1", {});
        ASSERT_TRUE(stepUntil(
            [&] { return !t.pending() && NetworkManager::Instance().PendingSignIns() == 0; }, 2000));
        ASSERT_TRUE(dataFolder().Exists("token.json"));
    }
    // From here on the route gives this fixed status and body instead of the server's own answer.
    void Answer(const char* route, const std::string& body, int status = 200) {
        server->setFault(route, "{\"mode\": \"status\", \"status\": " + std::to_string(status) +
                                    ", \"body\": " + jsonText(body) + "}");
    }
    // Clicks and steps until the action has ended, one way or the other.
    void RunAction(MenuMain& menu, const platform::Handle<platform::Button>& button) {
        Click(button);
        // The order of the conditions matters: a successful action can destroy the menu, so
        // Instance() is asked before the reference is used. The frame limit ends the wait if
        // nothing happens.
        stepUntil([&] { return !MenuMain::Instance() || !menu.IsBusy() || !loaded.empty(); }, 3000);
        SettleScreens();
    }
    std::unique_ptr<test::TestServer> server;
};

TEST_F(MenuActionsTest, GlobalRankStoresTheListAndTheSeasonAndOpensItsScreen) {
    PlaceToken();
    Answer("top-scores", R"({"topScores": [{"user_id": 4, "nickname": "Kim", "total_score": 900}]})");
    Answer("current-season", R"({"season": 7})");
    MenuMain& menu = OpenMenu();
    // Clicks directly instead of through RunAction, because the loading mark and the second click
    // belong to the time before the answer.
    Click(menu.btnGlobalRank);
    EXPECT_TRUE(menu.loadingGo.get()->activeSelf()) << "the loading mark shows while it waits";
    Click(menu.btnGlobalRank); // a second click while it waits starts nothing
    stepUntil([&] { return !loaded.empty(); }, 3000);
    SettleScreens();
    EXPECT_EQ(loaded, (std::vector<std::string>{"GlobalRankScene"}));
    const auto& fetched = FetchedRankings::Instance().ScoreFetchResult;
    ASSERT_NE(fetched, nullptr);
    ASSERT_EQ(fetched->TopScores.size(), 1u);
    EXPECT_EQ(fetched->TopScores[0].nickname, "Kim");
    EXPECT_EQ(GameManager::Instance().CurrentSeason, 7);
    // Two clicks, yet only one request reached the server.
    EXPECT_EQ(server->requestsTo("top-scores").size(), 1u);
}

TEST_F(MenuActionsTest, EachFailedStatusToastsItsTextAfterAllThreeRequests) {
    struct Case {
        const char* name;
        bool token;
        // Null makes the route answer with status 500.
        const char* topScores;
        const char* toast;
    };
    const Case cases[] = {
        {"no scores", true, R"({"topScores": []})", "No scores registered yet."},
        {"a refused list", true, nullptr, "Unable to connect to the server."},
        // Without a token the season request fails too, so the general text wins.
        {"no token", false, R"({"topScores": []})", "Could not fetch the global ranking."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toast.posted.clear();
        server->clearFaults();
        // The rows share one data folder, so the token of an earlier row must go, or the last row
        // would have one after all.
        std::filesystem::remove(dataFolder() / "token.json");
        if (c.token)
            PlaceToken();
        if (c.topScores)
            Answer("top-scores", c.topScores);
        else
            server->setFault("top-scores", R"({"mode": "status", "status": 500})");
        Answer("current-season", R"({"season": 7})");
        // The server's record of requests runs on through the rows, so the count is compared with
        // the one before the click.
        const size_t seasonsBefore = server->requestsTo("current-season").size();
        MenuMain& menu = OpenMenu();
        RunAction(menu, menu.btnGlobalRank);
        EXPECT_TRUE(loaded.empty());
        ASSERT_EQ(toast.texts(), (std::vector<std::string>{c.toast}));
        EXPECT_FALSE(menu.loadingGo.get()->activeSelf());
        EXPECT_FALSE(menu.IsBusy()) << "the menu stays usable";
        if (c.token) {
            EXPECT_EQ(server->requestsTo("current-season").size(), seasonsBefore + 1);
        }
    }
    // No row may leave a result behind, not even the empty list that was fetched successfully.
    EXPECT_EQ(FetchedRankings::Instance().ScoreFetchResult, nullptr);
}

TEST_F(MenuActionsTest, OfflineTheGlobalRankToastsTheErrorAndTheMenuStaysUsable) {
    // The token is fetched while the server still runs; afterwards the only thing missing is the
    // connection.
    PlaceToken();
    server->stop();
    MenuMain& menu = OpenMenu();
    RunAction(menu, menu.btnGlobalRank);
    EXPECT_EQ(toast.texts(), (std::vector<std::string>{"Could not fetch the global ranking."}));
    EXPECT_FALSE(menu.IsBusy());
    Click(menu.btnNewGame);
    SettleScreens();
    EXPECT_EQ(loaded, (std::vector<std::string>{"HomeScene"}));
}

TEST_F(MenuActionsTest, StatisticsOpenWithAnAnswerAndToastANullAnswerOrAnError) {
    struct Case {
        const char* name;
        const char* body;
        int status;
        const char* toast; // nullptr: the screen opens
    };
    // The second row is a successful answer whose JSON is just null. It must give a toast like a
    // failed request and not open a screen without data.
    const Case cases[] = {
        {"an answer", R"({"classUsageStatistics": [{"classType": 101, "count": 2, "percentage": "100.00"}]})",
         200, nullptr},
        {"a null answer", "null", 200,
         "Error occurred while fetching data: JSON 파싱 실패: 응답 결과가 null입니다."},
        {"an error", "", 500, "Error occurred while fetching data: HTTP/1.1 500 Internal Server Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toast.posted.clear();
        // The first row loads a scene. If it stayed in the list, RunAction would stop waiting at
        // once in the next rows.
        loaded.clear();
        Answer("usage-statistics", c.body, c.status);
        MenuMain& menu = OpenMenu();
        RunAction(menu, menu.btnStatistics);
        if (!c.toast) {
            EXPECT_EQ(loaded, (std::vector<std::string>{"UsageStatisticsScene"}));
            ASSERT_NE(FetchedRankings::Instance().UsageStatistics, nullptr);
            EXPECT_EQ(FetchedRankings::Instance().UsageStatistics->SortedClasses.size(), 1u);
            // The menu is left once the statistics screen opens, so the checks below must not
            // touch the reference in this row.
            continue;
        }
        EXPECT_TRUE(loaded.empty());
        EXPECT_EQ(toast.texts(), (std::vector<std::string>{c.toast}));
        EXPECT_FALSE(menu.loadingGo.get()->activeSelf());
        EXPECT_FALSE(menu.IsBusy());
    }
}

// An answer that arrives after the menu has gone touches nothing of it.
TEST_F(MenuActionsTest, AnAnswerAfterTheMenuHasGoneIsDropped) {
    server->setFault("usage-statistics", R"({"mode": "late", "seconds": 0.5})");
    MenuMain& menu = OpenMenu();
    // By default stepping waits for requests in flight, which would bring the answer before the
    // menu could be left.
    setWorkWaitSeconds(0); // the frames run on without waiting for the answer
    Click(menu.btnStatistics);
    Click(menu.btnNewGame);
    SettleScreens();
    setWorkWaitSeconds(5);
    ASSERT_EQ(loaded, (std::vector<std::string>{"HomeScene"}));
    // Makes sure the menu is really gone before the answer comes in; otherwise the test would not
    // cover the late case.
    ASSERT_EQ(MenuMain::Instance(), nullptr);
    // The late answer arrives (stepping waits for the request in flight).
    stepUntil([] { return !platform::Runtime::BackgroundWorkPending(); }, 500);
    // A few more frames give anything waiting on the answer the chance to run before the checks.
    stepFrames(3);
    EXPECT_EQ(loaded, (std::vector<std::string>{"HomeScene"}));
    EXPECT_EQ(FetchedRankings::Instance().UsageStatistics, nullptr);
}

// The key is filled up with the character '0' and cut at 32. Below 16 characters it becomes 16,
// from 16 to 23 it becomes 24, from 24 on 32; a key of exactly 16 or 24 thus moves up to the next
// length.
TEST_F(MenuActionsTest, TheKeyIsBroughtToAnAesLength) {
    struct Case {
        std::string key;
        size_t length;
    };
    const Case cases[] = {{"", 16},
                          {"abcdefghijklmno", 16},
                          {"abcdefghijklmnop", 24},
                          {std::string(23, 'k'), 24},
                          {std::string(24, 'k'), 32},
                          {std::string(32, 'k'), 32},
                          {std::string(40, 'k'), 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.size());
        const std::string valid = MenuMain::GetValidKey(c.key);
        EXPECT_EQ(valid.size(), c.length);
        // The part taken over must be the key's own first characters, at most 32; the next check
        // wants nothing but '0' after it. For 23 characters that is a single '0', for 32 or 40
        // none.
        EXPECT_EQ(valid.substr(0, std::min(c.key.size(), size_t(32))), c.key.substr(0, 32));
        EXPECT_EQ(valid.find_first_not_of('0', std::min(c.key.size(), size_t(32))), std::string::npos);
    }
    // Padding makes one block of 16 bytes even from an empty text. In Base64 that is 24
    // characters, and since 16 is 5 x 3 + 1 the last two are "=".
    const std::string empty = MenuMain::EncryptString("", MenuMain::GetValidKey("secret15charkey"));
    EXPECT_EQ(empty.size(), 24u);
    EXPECT_EQ(empty.substr(22), "==");
    // The same text and key give the same result each time, so the IV does not vary. The openssl
    // test below depends on this, as it passes a fixed one.
    EXPECT_EQ(empty, MenuMain::EncryptString("", MenuMain::GetValidKey("secret15charkey")));
    EXPECT_NE(empty, MenuMain::EncryptString("", MenuMain::GetValidKey("other15charkeyX")));
}

// The mailed body, percent-decoded, deciphers with the command-line tool to the saved game.
TEST_F(MenuActionsTest, TheMailedSavedGameDeciphersWithOpensslToTheFile) {
    // Line breaks, quotes, "+", "/" and "%" in the text would show any damage done by the escaping
    // or by the cipher.
    const std::string saved = "{\n  \"version\": \"0.1.0\",\n  \"nickname\": \"Kim + Lee / 100%\"\n}";
    dataFolder().Place(GameConstants::GAME_INFO_PATH, saved);
    MenuMain& menu = OpenMenu();
    // Done after the menu has opened: the export settings take effect at the click, not when the
    // menu is built.
    Configure(server->url(), R"(, "export_key": "Key15Characters", "export_recipient": "dev@example.org")");
    Click(menu.btnSendEmail);
    const auto& opened = platform::LinkOpener::Instance().Opened();
    ASSERT_EQ(opened.size(), 1u);
    const std::string link = opened[0].url;
    const std::string prefix = "mailto:dev@example.org?subject=Morvane&body=";
    ASSERT_EQ(link.substr(0, prefix.size()), prefix);
    const std::string escaped = link.substr(prefix.size());
    EXPECT_EQ(escaped.find_first_of("+/="), std::string::npos) << "Base64's own characters are escaped";
    std::string body;
    // Undoes the percent-encoding by hand: "%2B" is read as hex 2B and gives "+". The extra step
    // of 2 together with the loop's own skips all three characters.
    for (size_t i = 0; i < escaped.size(); ++i)
        if (escaped[i] == '%') {
            body += char(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            body += escaped[i];
        }
    // Skips only here, so the link and its escaping are checked even where the tool is not
    // installed.
    if (!test::HaveTool("openssl"))
        GTEST_SKIP() << "the openssl command is not installed";
    // The stream is a temporary that ends with this statement, so the file is written and closed
    // before openssl reads it.
    std::ofstream(dataFolder() / "body.txt") << body;
    std::string keyHex;
    // The tool wants the key as hex digits. The 15 characters are padded to 16, giving the 32
    // digits that aes-128 needs. Going through unsigned char keeps each byte at two digits.
    for (unsigned char ch : MenuMain::GetValidKey("Key15Characters")) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", ch);
        keyHex += hex;
    }
    const test::CommandResult r =
        test::RunCommand("openssl enc -d -aes-128-cbc -base64 -A -K " + keyHex + " -iv " +
                         std::string(32, '0') + " -in " + (dataFolder() / "body.txt").string());
    // Compares the whole output, so a wrong key, IV or padding and a single lost character would
    // all be noticed.
    EXPECT_EQ(r.output, saved);
}

TEST_F(MenuActionsTest, WithoutTheExportSettingsOrWithAKeyBeyondLettersAndDigitsNothingIsMailed) {
    dataFolder().Place(GameConstants::GAME_INFO_PATH, "{}");
    MenuMain& menu = OpenMenu();
    // The first row has no key, the second a key with a letter outside ASCII; both end in the same
    // toast and open no link.
    for (const std::string& extra :
         {std::string(R"(, "export_recipient": "dev@example.org")"),
          std::string(R"(, "export_key": "Schlüssel", "export_recipient": "d@e.org")")}) {
        SCOPED_TRACE(extra);
        toast.posted.clear();
        Configure(server->url(), extra);
        Click(menu.btnSendEmail);
        EXPECT_TRUE(platform::LinkOpener::Instance().Opened().empty());
        EXPECT_EQ(toast.texts(), (std::vector<std::string>{"The e-mail export is not configured."}));
    }
    EXPECT_FALSE(anyLogLineHolds("Schlüssel")) << "the key is never logged";
    // Without a saved game the export does nothing at all.
    std::filesystem::remove(dataFolder() / GameConstants::GAME_INFO_PATH);
    // The settings are still those of the last row, yet no toast comes: the missing file ends the
    // export before the settings are complained about.
    toast.posted.clear();
    Click(menu.btnSendEmail);
    EXPECT_TRUE(toast.posted.empty());
}

} // namespace
