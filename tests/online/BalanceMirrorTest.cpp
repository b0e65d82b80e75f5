/*
 * Checks that the balance mirror brings the local Balances folder level with a test server's, and
 * what it requests on the way. A run signs in, asks for the manifest, then for the patterns it
 * names and the tables those patterns list; the sign-in token is kept in the preferences between
 * runs. Several tests run the mirror once to fill the local folder, change one side or break a
 * route, note the request count and run again. The second run is then judged by the requests made
 * after that count and by comparing the two folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ContentFixture.h"
#include "online/ContentServer.h"
#include "online/LoginManager.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/services/Reachability.h"

using namespace morvane;
using namespace morvane::platform;
namespace fs = std::filesystem;

namespace {

class BalanceMirrorTest : public morvane::test::ContentTest {
protected:
    // One start of the title screen's mirror, stepped until its last request has answered.
    void runMirror() {
        // Held by handle because the wait runs over many frames: the condition tests that the
        // object still exists before asking whether it has finished.
        Handle<LoginManager> mirror = Object::CreateWith<LoginManager>("LoginManager").handle<LoginManager>();
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(stepUntil([&] { return mirror.get() && mirror.get()->Finished(); }, 2000));
        // Destroying the manager and stepping a frame lets a second runMirror in the same test
        // start with a new one.
        mirror.get()->object().destroy();
        step();
    }
    // Both sides come back as maps, so one comparison also fails on a file that exists on only one
    // side.
    std::map<std::string, std::string> serverBalances() const { return tree(content / "Balances"); }
    std::map<std::string, std::string> localBalances() { return tree(dataFolder() / "Balances"); }
    std::string jwt() { return Preferences::Instance().GetString(ContentServer::kJwtPreference); }

    // The order in which requests reach the server is not part of what is tested, so lists are
    // sorted first; expected lists must therefore be written in alphabetical order.
    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

// The "%s" is a plain marker that withThirdVersion replaces, not a printf format. Versions are
// JSON strings, which lets a test put in one that is not a number.
const char* kEasyPattern0 = R"({"path": "0", "csv_files": [
  {"version": "1", "filename": "Easy_enemy_hp_0"},
  {"version": "2", "filename": "Easy_enemy_damage_0"},
  {"version": "%s", "filename": "Easy_gold_goal_0"}]})";

// withThirdVersion("4") gives Easy_gold_goal_0 version 4 and leaves the other two tables at 1 and
// 2.
std::string withThirdVersion(const std::string& version) {
    std::string text = kEasyPattern0;
    text.replace(text.find("%s"), 2, version);
    return text;
}

} // namespace

// The second run asks for the three patterns again, since the versions to compare are in them, but
// for no table because no version rose.
TEST_F(BalanceMirrorTest, AFirstRunFetchesEverythingByteForByteAndASecondRunNoTable) {
    runMirror();
    EXPECT_EQ(pathsTo("content-login").size(), 1u);
    EXPECT_EQ(pathsTo("balances-manifest"), std::vector<std::string>{"/Balances/balances.json"});
    EXPECT_EQ(sorted(pathsTo("balances-pattern")),
              (std::vector<std::string>{"/Balances/Easy/pattern_0.json", "/Balances/Easy/pattern_1.json",
                                        "/Balances/Normal/pattern_0.json"}));
    EXPECT_EQ(pathsTo("balances-table").size(), 9u);
    EXPECT_EQ(localBalances(), serverBalances());

    // The account goes in the login body only; the token comes back as the bearer of the files.
    const std::vector<test::RecordedRequest> login = server->requestsTo("content-login");
    // Taken from the settings the server printed, so the login body can be compared in full and
    // the log searched for the real password.
    const std::string password = server->printedSettings().at("content_password");
    EXPECT_EQ(login[0].body, "{\"username\":\"morvane\",\"password\":\"" + password + "\"}");
    EXPECT_EQ(login[0].header("Content-Type"), "application/json");
    const std::string token = jwt();
    // Fatal, because the bearer and log checks below would prove little without a real token.
    ASSERT_EQ(token.size(), 32u);
    for (const test::RecordedRequest& r : server->requestsTo("balances-table"))
        EXPECT_EQ(r.header("Authorization"), "Bearer " + token);
    // Unlike the tables, the manifest is requested without the token.
    EXPECT_EQ(server->requestsTo("balances-manifest")[0].header("Authorization"), "");
    EXPECT_FALSE(anyLogLineHolds(token));
    EXPECT_FALSE(anyLogLineHolds(password));

    // pathsTo with this count looks only at requests from that index on, which separates the
    // second run from the first.
    const size_t before = requestCount();
    runMirror();
    EXPECT_EQ(pathsTo("balances-pattern", before).size(), 3u);
    EXPECT_TRUE(pathsTo("balances-table", before).empty());
    EXPECT_EQ(localBalances(), serverBalances());
}

// What a second run fetches after the server's (or the local) files changed.
TEST_F(BalanceMirrorTest, TablesAreFetchedWhenTheirServerVersionRisesPairedByFileName) {
    // The change is made between two runs; fetched lists the table requests of the second run, in
    // sorted order.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> fetched;
    };
    // Folder paths have no leading slash, while the request paths in the lists below have one.
    const std::string p0 = "Balances/Easy/pattern_0.json";
    const std::vector<std::string> allOfPattern0 = {"/Balances/Easy/0/Easy_enemy_damage_0.csv",
                                                    "/Balances/Easy/0/Easy_enemy_hp_0.csv",
                                                    "/Balances/Easy/0/Easy_gold_goal_0.csv"};
    // Each case starts from versions hp 1, damage 2, gold goal 3 on both sides. A lower server
    // version fetches no table, yet the folders must still match, so the pattern file itself is
    // replaced. One unreadable local version, or a shorter server list, causes every table still
    // listed to be fetched again, even those whose version did not change.
    const Case cases[] = {
        {"the third table raised 3 -> 4",
         [&] { writeServer(p0, withThirdVersion("4")); },
         {"/Balances/Easy/0/Easy_gold_goal_0.csv"}},
        {"a lower server version", [&] { writeServer(p0, withThirdVersion("2")); }, {}},
        {"a local version that is not a number", [&] { dataFolder().Place(p0, withThirdVersion("three")); },
         allOfPattern0},
        {"a shorter server list",
         [&] {
             writeServer(p0, R"({"path": "0", "csv_files": [{"version": "1", "filename": "Easy_enemy_hp_0"},
                                  {"version": "2", "filename": "Easy_enemy_damage_0"}]})");
         },
         {"/Balances/Easy/0/Easy_enemy_damage_0.csv", "/Balances/Easy/0/Easy_enemy_hp_0.csv"}},
        {"a table added on the server",
         [&] {
             // The table file has to exist on the server as well as being listed, or there would
             // be nothing to fetch.
             writeServer("Balances/Easy/0/Easy_new_0.csv", "1\n2\n");
             std::string text = withThirdVersion("3");
             // The last ']' closes csv_files, so the new entry lands at the end of the list.
             text.insert(text.rfind(']'), R"(, {"version": "1", "filename": "Easy_new_0"})");
             writeServer(p0, text);
         },
         {"/Balances/Easy/0/Easy_new_0.csv"}},
        {"the list reordered, one raised",
         [&] {
             // Paired by name, only damage rises, from 2 to 5. Paired by position, gold goal 3
             // would be set against hp 1 and be fetched as well.
             writeServer(p0, R"({"path": "0", "csv_files": [{"version": "3", "filename": "Easy_gold_goal_0"},
                                  {"version": "5", "filename": "Easy_enemy_damage_0"},
                                  {"version": "1", "filename": "Easy_enemy_hp_0"}]})");
         },
         {"/Balances/Easy/0/Easy_enemy_damage_0.csv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are reset so that no case sees the files of the one before. The server
        // folder is removed first because a recursive copy without an overwrite option fails on
        // files that already exist.
        fs::remove_all(dataFolder() / "Balances");
        fs::remove_all(content);
        fs::copy(test::TestServer::SampleContent(), content, fs::copy_options::recursive);
        writeServer(p0, withThirdVersion("3"));
        runMirror();
        c.change();
        const size_t before = requestCount();
        runMirror();
        EXPECT_EQ(sorted(pathsTo("balances-table", before)), c.fetched);
        EXPECT_EQ(localBalances(), serverBalances());
    }
    allowError("a version of the pattern");
    allowError("lists fewer tables");
}

// The recorded version may rise only together with its table. Were 4 recorded beside the old
// table, the next run would see equal versions and not ask for it again.
TEST_F(BalanceMirrorTest, ATableThatDoesNotArriveKeepsItsOldVersionAndIsFetchedNextTime) {
    runMirror();
    const std::string p0 = "Balances/Easy/pattern_0.json";
    const std::string table = "Balances/Easy/0/Easy_gold_goal_0.csv";
    // After the first run this is also the local text, which must survive the failed fetch.
    const std::string oldTable = readServer(table);
    writeServer(p0, withThirdVersion("4"));
    writeServer(table, "99\n");
    // A table request that never answers ends at the client's overall time-out.
    configure("\"request_timeout_seconds\": 1");
    server->setFault("balances-table", R"({"mode": "never"})");
    expectError("Easy_gold_goal_0.csv could not be fetched");
    runMirror();
    EXPECT_EQ(dataFolder().Read(table), oldTable);
    json::ReadResult<Pattern> recorded = json::readText<Pattern>(*dataFolder().Read(p0));
    ASSERT_TRUE(recorded);
    ASSERT_EQ(recorded->csv_files.size(), 3u);
    // The server says 4, but the entry stays at 3 because its table did not come.
    EXPECT_EQ(recorded->csv_files[2].version, "3");
    EXPECT_EQ(recorded->csv_files[0].version, "1");

    server->clearFaults();
    const size_t before = requestCount();
    runMirror();
    // Server 4 against the recorded 3 makes this the single table to fetch.
    EXPECT_EQ(pathsTo("balances-table", before), std::vector<std::string>{"/" + table});
    EXPECT_EQ(localBalances(), serverBalances());
}

// The three requests show that neither a sign-in nor a manifest request is made; the pattern names
// come from the manifest stored by the first run.
TEST_F(BalanceMirrorTest, OfflineOnlyTheStoredManifestsPatternsAreAskedForAndNothingChanges) {
    runMirror();
    const auto mirrored = localBalances();
    // Raised so that a pattern accepted by mistake would show up as a table request or a changed
    // local file.
    writeServer("Balances/Easy/pattern_0.json", withThirdVersion("9"));
    Reachability::Force(NetworkReachability::NotReachable);
    server->setFault("balances-pattern", R"({"mode": "status", "status": 503})");
    allowError("could not be fetched");
    const size_t before = requestCount();
    runMirror();
    const std::vector<test::RecordedRequest> all = server->requests();
    ASSERT_EQ(all.size() - before, 3u);
    for (size_t i = before; i < all.size(); ++i)
        EXPECT_EQ(all[i].route, "balances-pattern");
    EXPECT_EQ(localBalances(), mirrored);
}

TEST_F(BalanceMirrorTest, ASignInWithoutATokenTakesTheOfflinePathAndKeepsTheStoredToken) {
    runMirror();
    const std::string token = jwt();
    writeServer("Balances/Easy/pattern_0.json", withThirdVersion("9"));
    // The status is 200, so it is the missing token in the body that makes the sign-in fail, not
    // the status.
    server->setFault("content-login",
                     R"({"mode": "status", "status": 200, "body": "{\"message\": \"ok\"}"})");
    expectError("the sign-in answer holds no token");
    const size_t before = requestCount();
    runMirror();
    EXPECT_EQ(jwt(), token);
    EXPECT_TRUE(pathsTo("balances-manifest", before).empty());
    EXPECT_EQ(pathsTo("balances-pattern", before).size(), 3u);
    // The stored token is still good, so the raised table comes anyway.
    EXPECT_EQ(pathsTo("balances-table", before),
              std::vector<std::string>{"/Balances/Easy/0/Easy_gold_goal_0.csv"});
}

// Refusal works name by name: a bad entry is skipped while its good neighbours are still mirrored.
TEST_F(BalanceMirrorTest, NamesThatWouldLeaveTheirFolderAreNeitherRequestedNorWritten) {
    writeServer("Balances/balances.json", R"({"version": 2, "updates": [
        {"difficulty": "..", "patterns": ["pattern_0"]},
        {"difficulty": "", "patterns": ["pattern_0"]},
        {"difficulty": "Easy", "patterns": ["pattern_0", "../pattern_1", ".", "pattern%2F1", "bad_path"]}]})");
    // The raw string leaves the escapes to the JSON reader, so the names hold single backslashes
    // and a real zero character. Only the first of the five is acceptable.
    writeServer("Balances/Easy/pattern_0.json", R"({"path": "0", "csv_files": [
        {"version": "1", "filename": "Easy_enemy_hp_0"},
        {"version": "1", "filename": "..\\..\\evil"},
        {"version": "1", "filename": "a\u0000b"},
        {"version": "1", "filename": "/etc/passwd"},
        {"version": "1", "filename": ""}]})");
    // The pattern's own name is fine, so it is requested; its path ".." is what keeps its table
    // from being fetched.
    writeServer("Balances/Easy/bad_path.json", R"({"path": "..", "csv_files": [
        {"version": "1", "filename": "Easy_enemy_hp_0"}]})");
    runMirror();
    EXPECT_EQ(sorted(pathsTo("balances-pattern")),
              (std::vector<std::string>{"/Balances/Easy/bad_path.json", "/Balances/Easy/pattern_0.json"}));
    EXPECT_EQ(pathsTo("balances-table"), std::vector<std::string>{"/Balances/Easy/0/Easy_enemy_hp_0.csv"});
    // The pattern with refused tables records only the table it has; the one whose path is
    // refused records nothing.
    EXPECT_EQ(dataFolder().ListNames("Balances/Easy"), "0 pattern_0.json");
    json::ReadResult<Pattern> recorded =
        json::readText<Pattern>(*dataFolder().Read("Balances/Easy/pattern_0.json"));
    ASSERT_TRUE(recorded);
    ASSERT_EQ(recorded->csv_files.size(), 1u);
    EXPECT_EQ(recorded->csv_files[0].filename, "Easy_enemy_hp_0");
    for (const char* named : {"difficulty \"..\"", "difficulty \"\"", "pattern \"../pattern_1\"",
                              "pattern \".\"", "pattern \"pattern%2F1\"", "table \"..\\\\..\\\\evil\"",
                              "table \"a\\u0000b\"", "table \"/etc/passwd\"", "pattern path \"..\""}) {
        SCOPED_TRACE(named);
        bool found = false;
        for (const LogEntry& e : Log::Captured())
            found = found || (e.level == LogLevel::Warning && e.text.find(named) != std::string::npos);
        EXPECT_TRUE(found);
    }
}

TEST_F(BalanceMirrorTest, TheAccountGoesOnlyOverTlsOrToThisMachine) {
    dataFolder().Place("settings.json", R"({"content_server_url": "http://content.example",
        "content_account": "morvane", "content_password": "abcdefgh"})");
    // Unloaded after the file is placed, so that the run works from the new address and account.
    Settings::Instance().Unload();
    runMirror();
    EXPECT_TRUE(server->requests().empty());
    EXPECT_FALSE(anyLogLineHolds("abcdefgh"));
    bool refused = false;
    for (const LogEntry& e : Log::Captured())
        refused = refused || e.text.find("http:// is used only for this machine") != std::string::npos;
    EXPECT_TRUE(refused);
}

namespace {
// Changes only the server's mode. The tests of the base fixture are not run again under it; only
// those declared with this class are.
class BalanceMirrorOverTlsTest : public BalanceMirrorTest {
protected:
    test::TestServer::Mode mode() const override { return test::TestServer::Tls; }
};
} // namespace

TEST_F(BalanceMirrorOverTlsTest, AMirrorOverHttpsChecksTheServerAgainstItsCaFile) {
    // Without a CA file in the settings, the run below would not show that the certificate is
    // checked against it.
    ASSERT_NE(server->printedSettings().count("content_server_ca_file"), 0u);
    runMirror();
    EXPECT_EQ(localBalances(), serverBalances());
}
