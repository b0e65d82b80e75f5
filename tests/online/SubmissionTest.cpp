/*
 * Sends finished runs to the rank server and checks the request text and the fate of two files,
 * game_log.json and token.json. A test places the files, submits, steps until PendingSubmissions
 * is 0 and then looks at what is left. The log goes only after a success, so an undelivered run
 * keeps its record; the token goes after certain error statuses. The files are the state that
 * links one submission to the next, which is why the table tests place them again or depend on the
 * order of their rows.
 */
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "foundation/game/GameServices.h"

using namespace morvane;
using namespace morvane::platform;

namespace {

// The same text serves as the run's logData and as the content of game_log.json, so the file on
// disk matches what was sent unless a test replaces it.
const char* kLog = "{\n  \"version\": 10,\n  \"Logs\": [\n    \"1,a\",\n    \"2,game over\"\n  ]\n}";

RunSubmission aRun() {
    RunSubmission run;
    run.classType = 101;
    run.raceType = 102;
    run.difficulty = 1;
    run.turnCount = 48;
    run.playTime = 0;
    run.scoreXp = 120;
    run.scoreGp = 300;
    run.scoreUp = 144;
    // The sum of the three scores above: 120 + 300 + 144 = 564.
    run.totalScore = 564;
    run.activeSkillIds = {3, 17};
    // The quotes in the name make the body comparison cover escaping too.
    run.nickname = "Auto \"Kim\"";
    run.logData = kLog;
    return run;
}

class SubmissionTest : public morvane::test::OnlineTest {
protected:
    // Submits through the game over's slot and waits for the answer.
    void submit(const RunSubmission& run) {
        network(); // made at boot in the game
        IRankServer* rank = GameServices::Slots().rankServer.Get();
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with
        // its own checks.
        ASSERT_NE(rank, nullptr);
        rank->SubmitScoreToRankServer(run);
        stepUntil([&] { return network().PendingSubmissions() == 0; }, 3000);
    }
};

} // namespace

TEST_F(SubmissionTest, TheBodyKeepsMemberOrderAndCarriesTheIndentedLog) {
    const std::string token = signIn();
    dataFolder().Place("game_log.json", kLog);
    submit(aRun());
    const auto sent = server->requestsTo("submit-score");
    ASSERT_EQ(sent.size(), 1u);
    // The body is compared as text, so a changed member order or added white space fails. The log
    // travels as one JSON string with its line breaks and quotes escaped, not as a nested object.
    EXPECT_EQ(sent[0].body,
              std::string(R"({"class_type":101,"race_type":102,"difficulty":1,"turn_count":48,)") +
                  R"("play_time":0,"score_xp":120,"score_gp":300,"score_up":144,"total_score":564,)" +
                  R"("active_skill_ids":[3,17],"nickname":"Auto \"Kim\"","log_data":)" +
                  json::write(json::Value(kLog)) + "}");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + token);
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_FALSE(dataFolder().Exists("game_log.json"));
    EXPECT_FALSE(anyLogLineHolds(token));

    // A run without skills has to send an empty array, not null and not a missing member. The
    // comma in the searched text shows that the next member still follows.
    RunSubmission none = aRun();
    none.activeSkillIds.clear();
    submit(none);
    ASSERT_EQ(server->requestsTo("submit-score").size(), 2u);
    EXPECT_NE(server->requestsTo("submit-score")[1].body.find(R"("active_skill_ids":[],)"),
              std::string::npos);
}

TEST_F(SubmissionTest, EachOutcomeDecidesWhichFilesStay) {
    struct Case {
        const char* name;
        const char* fault; // null: answered normally
        bool logKept;
        bool tokenKept;
    };
    // The status decides, not the body: garbage with a good status counts as delivered and removes
    // the log. Of the failures, 401 and 500 drop the token, while 404, a hang-up and a stall leave
    // it.
    const Case cases[] = {
        {"success", nullptr, false, true},
        {"garbage is a success", R"({"mode": "garbage"})", false, true},
        {"401: the token was refused", R"({"mode": "status", "status": 401})", true, false},
        {"404", R"({"mode": "status", "status": 404})", true, true},
        {"500", R"({"mode": "status", "status": 500})", true, false},
        {"hang up", R"({"mode": "hangup"})", true, true},
        {"stall: ends at the overall time-out", R"({"mode": "never"})", true, true},
    };
    const std::string token = signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier row may have removed either file, so both are put back before each
        // submission.
        placeToken(token);
        dataFolder().Place("game_log.json", kLog);
        if (c.fault)
            server->setFault("submit-score", c.fault);
        else
            server->clearFaults();
        submit(aRun());
        EXPECT_EQ(dataFolder().Exists("game_log.json"), c.logKept);
        EXPECT_EQ(dataFolder().Exists("token.json"), c.tokenKept);
    }
    // Seven rows and seven requests: no failure is retried on its own, not even the hang-up or the
    // stall.
    EXPECT_EQ(server->requestsTo("submit-score").size(), std::size(cases));
}

TEST_F(SubmissionTest, WithoutAnAnswerOrATokenBothFilesStay) {
    struct Case {
        const char* name;
        const char* token; // null: no token.json
        bool stopServer;
    };
    // The order of the rows matters. The first needs a folder without token.json, which the second
    // row then creates, and the server stopped in the last row is not started again.
    const Case cases[] = {{"no token.json", nullptr, false},
                          {"an empty token", "", false},
                          {"the server is down", "abc", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.token)
            placeToken(c.token);
        dataFolder().Place("game_log.json", kLog);
        if (c.stopServer)
            server->stop();
        submit(aRun());
        EXPECT_TRUE(dataFolder().Exists("game_log.json"));
        EXPECT_EQ(dataFolder().Exists("token.json"), c.token != nullptr);
    }
    server->stop();
    EXPECT_TRUE(server->requestsTo("submit-score").empty());
}

TEST_F(SubmissionTest, ALateSuccessLeavesTheNextRunsLog) {
    signIn();
    dataFolder().Place("game_log.json", kLog);
    server->setFault("submit-score", R"({"mode": "late", "seconds": 0.3})");
    // Called directly, since submit() would wait for the answer. The log has to be replaced while
    // that answer is still 0.3 s away.
    GameServices::Slots().rankServer->SubmitScoreToRankServer(aRun());
    const std::string nextRun = "{\n  \"version\": 10,\n  \"Logs\": []\n}";
    dataFolder().Place("game_log.json", nextRun);
    stepUntil([&] { return network().PendingSubmissions() == 0; }, 3000);
    // The late success belongs to the first run, and the log now on disk has other content, so it
    // must survive.
    EXPECT_EQ(dataFolder().Read("game_log.json"), nextRun);
    EXPECT_EQ(server->requestsTo("submit-score").size(), 1u);
}

TEST_F(SubmissionTest, AnInstanceMadeOnDemandSendsItsFirstSubmission) {
    placeToken("abc");
    // No frame has run: the instance is made inside the call.
    NetworkManager::Instance().SubmitScoreToRankServer(aRun());
    // The count of one covers both a submission lost while the instance is being set up and one
    // sent twice.
    stepUntil([&] { return network().PendingSubmissions() == 0; }, 3000);
    EXPECT_EQ(server->requestsTo("submit-score").size(), 1u);
}

TEST_F(SubmissionTest, WithoutTheSettingsNothingIsSentAndItIsSaidOnce) {
    // An empty object is valid JSON but names no server. The token is placed as well, so the
    // absent settings are the only reason not to send.
    dataFolder().Place("settings.json", "{}");
    Settings::Instance().Unload();
    placeToken("abc");
    network().SubmitScoreToRankServer(aRun());
    stepFrames(5);
    EXPECT_EQ(network().PendingSubmissions(), 0);
    EXPECT_TRUE(server->requests().empty());
    int said = 0;
    // Each matching entry adds 1. The five frames stepped before give a message repeated per frame
    // the chance to be counted.
    for (const LogEntry& e : Log::Captured())
        said += e.text.find("not configured") != std::string::npos;
    EXPECT_EQ(said, 1);
}
