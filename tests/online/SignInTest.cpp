/*
 * Runs the rank server sign-in against a test server that records requests and can be told to
 * answer badly, late or not at all. A sign-in has two ends that the tests keep apart: the returned
 * task, and the exchange with the server, which is over when PendingSignIns drops to 0. The token
 * file is judged only after the second. Nothing moves unless a test steps frames, so the time-outs
 * are checked by stepping just short of them and then past them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "OnlineFixture.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/game/GameManager.h"
#include "platform/services/PlatformGameServices.h"
#include "platform/services/Reachability.h"

using namespace morvane;
using namespace morvane::platform;
using morvane::test::RecordedRequest;

namespace {

class SignInTest : public morvane::test::OnlineTest {
protected:
    // The settings file carries the player's id, so it has to be in place before Unload drops the
    // loaded settings and Authenticate runs. The id is also set in GameManager by hand, because
    // the sign-in request takes it from there.
    void signInPlatformPlayer(const std::string& id) {
        dataFolder().Place("settings.json",
                           "{\"rank_server_url\": \"" + server->url() +
                               "\", \"request_timeout_seconds\": 2, \"local_player_id\": \"" + id + "\"}");
        Settings::Instance().Unload();
        PlatformGameServices::Instance().Authenticate();
        step();
        GameManager::platformId = id;
    }
};

} // namespace

TEST_F(SignInTest, ASuccessWritesOnlyTheTokenOwnerOnlyAndNeverLogsIt) {
    Task<Unit> created = network().CreateUser("PC", "player-1", {});
    finish(created);
    EXPECT_TRUE(created.succeeded());
    stepUntil([&] { return network().PendingSignIns() == 0; });
    const std::string token = NetworkManager::ReadTokenFile().token;
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(dataFolder().Read("token.json"), "{\n  \"token\": \"" + token + "\"\n}");
    struct stat info {};
    ::stat((dataFolder() / "token.json").c_str(), &info);
    // st_mode also holds the file type, so the mask leaves just the permission bits; 0600 is read
    // and write for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Finding the same text in the server's state shows that the file holds the token the server
    // issued.
    EXPECT_NE(server->stateText().find(token), std::string::npos);
    EXPECT_FALSE(anyLogLineHolds(token));

    const std::vector<RecordedRequest> sent = server->requestsTo("create-user");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"platform":"PC","platform_id":"player-1"})");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].header("Authorization"), "");
}

TEST_F(SignInTest, ASuccessWithoutATokenWritesNothing) {
    const char* answers[] = {R"({"message": "ok", "userId": 3})", R"({"message": "ok", "token": null})",
                             R"({"message": "ok", "token": ""})", R"(not json)"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // json::write turns the answer into a quoted and escaped JSON string. Put in raw, the
        // quotes inside {"token": ""} would end the fault's body member early.
        server->setFault("create-user", std::string(R"({"mode": "status", "status": 200, "body": )") +
                                            json::write(json::Value(answer)) + "}");
        network().CreateUser("PC", "player-1", {});
        stepUntil([&] { return network().PendingSignIns() == 0; });
        EXPECT_FALSE(dataFolder().Exists("token.json"));
    }
    // One request for each of the four answers: a success without a token is not retried, and it
    // does not block the next attempt.
    EXPECT_EQ(server->requestsTo("create-user").size(), 4u);
}

TEST_F(SignInTest, NothingIsSentOfflineWithoutAUsableIdOrWhenSignedOut) {
    struct Case {
        const char* name;
        bool offline;
        const char* id;
    };
    const Case cases[] = {
        {"offline", true, "player-1"}, {"empty id", false, ""}, {"unknown player", false, "Unknown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional lifts the forced state, so the two id cases run online and can fail
        // through the id alone.
        Reachability::Force(c.offline ? std::optional(NetworkReachability::NotReachable) : std::nullopt);
        Task<Unit> t = network().CreateUser("PC", c.id, {});
        // The task has failed by the time the call returns, before a frame has run. The ten frames
        // after it give a request queued by mistake the time to show up at the server.
        EXPECT_TRUE(t.failed());
        stepFrames(10);
    }
    Reachability::Force(std::nullopt);
    // The platform player is not signed in: the sign-in completes without a request.
    Task<Unit> signIn = network().SignInRankServer();
    EXPECT_TRUE(signIn.succeeded());
    stepFrames(10);
    EXPECT_TRUE(server->requests().empty());
    EXPECT_FALSE(dataFolder().Exists("token.json"));
}

TEST_F(SignInTest, TheSignInCompletesBeforeTheAnswerAndSendsThePlatformsName) {
    signInPlatformPlayer("gc-player");
    GameManager::platform = GameEnums::Platform::GameCenter;
    server->setFault("create-user", R"({"mode": "late", "seconds": 0.5})");
    Task<Unit> t = network().SignInRankServer();
    // The task is pending at 0.09 s and done at 0.11 s, while the server holds its answer for 0.5
    // s. The caller thus waits about 0.1 s at most, and the token arrives later.
    stepSeconds(0.09);
    EXPECT_TRUE(t.pending());
    stepSeconds(0.02);
    EXPECT_TRUE(t.succeeded());
    EXPECT_FALSE(dataFolder().Exists("token.json"));
    stepUntil([&] { return network().PendingSignIns() == 0; });
    EXPECT_TRUE(dataFolder().Exists("token.json"));
    ASSERT_EQ(server->requestsTo("create-user").size(), 1u);
    EXPECT_EQ(server->requestsTo("create-user")[0].body,
              R"({"platform":"GameCenter","platform_id":"gc-player"})");
}

TEST_F(SignInTest, TheTenSecondTimeOutReachesARequestThatIsNeverAnswered) {
    signInPlatformPlayer("player-1");
    // With 600 s as the configured request time-out, only the sign-in's own limit can end the
    // request at 10 s.
    configure(server->url(), R"("request_timeout_seconds": 600, "local_player_id": "player-1")");
    server->setFault("create-user", R"({"mode": "never"})");
    Task<Unit> t = network().SignInRankServer();
    stepSeconds(0.2);
    EXPECT_TRUE(t.succeeded());
    EXPECT_EQ(Http::Instance().inFlight(), 1u);
    // 0.2 s and 9.9 s make 10.1 s, just past the limit. The task had succeeded long before, yet
    // its request was still in flight.
    stepSeconds(9.9);
    EXPECT_EQ(Http::Instance().inFlight(), 0u) << "aborted at 10 s";
    EXPECT_EQ(network().PendingSignIns(), 0);
    EXPECT_FALSE(dataFolder().Exists("token.json"));
    EXPECT_TRUE(anyLogLineHolds("CreateUser: the sign-in timed out"));
}

TEST_F(SignInTest, TheInstanceIsMadeOnDemandWithItsBaseAndASecondOneIsRemoved) {
    EXPECT_EQ(runtime().find("NetworkManager"), nullptr);
    NetworkManager& made = NetworkManager::Instance();
    EXPECT_EQ(made.object().name(), "NetworkManager");
    EXPECT_EQ(made.baseUrl, server->url());
    auto& second = Object::CreateWith<NetworkManager>("Second");
    // The duplicate is gone after this frame, so the reference to it must not be used for access
    // from here on.
    step();
    EXPECT_EQ(&NetworkManager::Instance(), &made);
    EXPECT_EQ(runtime().find("Second"), nullptr);
    (void)second;
    // A base without its final "/" gets one.
    configure(server->url().substr(0, server->url().size() - 1));
    // The base is taken up when an instance is made, so the old one has to go before the shortened
    // address can count. The reference made above is invalid after the reset.
    Runtime::Reset();
    NetworkManager::ResetForTests();
    EXPECT_EQ(NetworkManager::Instance().baseUrl, server->url());
}
