/*
 * Sends NetworkManager's rank queries to a loopback server and checks how they report results,
 * which differs by query: a status value, a null record, a failed task or a cancelled one.
 * outcome() runs a task to its end and folds these forms into one string, so a single table can
 * compare five queries per situation. The token file is shared state that a refused query may
 * delete, so it is placed again where a later call depends on it. Server faults supply the
 * failures and the hand-written answers, while submitted runs supply the real data.
 */
#include <gtest/gtest.h>

#include "OnlineFixture.h"

using namespace morvane;
using namespace morvane::platform;

namespace {

class QueriesTest : public morvane::test::OnlineTest {
protected:
    // The value is read last, after the cancelled, failed and pending states are ruled out.
    // "pending" means that the step limit in finish() ran out before the task ended.
    template <class T> std::string outcome(const Task<T>& t) {
        finish(t);
        if (t.cancelled())
            return "cancelled";
        if (t.failed())
            return "fails: " + t.error().message;
        if (t.pending())
            return "pending";
        // The branches must be chosen at compile time, because the last one tests the value as a
        // pointer, which the statistics struct does not allow.
        if constexpr (std::is_same_v<T, ScoreFetchResult>) {
            // Indexed by the numeric value of the status, so the order here must follow the
            // declaration of ScoreFetchStatus.
            const char* names[] = {"Success",      "ServerError",       "NoScores",
                                   "InvalidToken", "TokenFileNotFound", "Canceled"};
            return std::string(names[int(t.value().Status)]) +
                   (t.value().TopScores.empty() ? "" : " with scores");
        } else if constexpr (std::is_same_v<T, int>)
            return "season " + std::to_string(t.value());
        else if constexpr (std::is_same_v<T, CombinedUsageStatisticsResponse>)
            return "statistics";
        else
            return t.value() ? "a record" : "null";
    }
};

// None deletes the token file, Empty writes one with an empty token, and Valid writes the token
// the server issued at sign-in.
enum class TokenState { None, Empty, Valid };

} // namespace

TEST_F(QueriesTest, EachQueryReportsEachFailureInItsOwnForm) {
    const std::string token = signIn();
    struct Case {
        const char* situation;
        TokenState tokenState;
        // JSON for a fault applied to all routes, or null to let the server answer normally.
        const char* fault;
        bool cancel;
        const char* topScores;
        const char* myRank;
        const char* season;
        const char* userRank;
        const char* usage;
    };
    const char* missing = "fails: Authorization token is missing. Please log in again.";
    const char* fetch = "fails: Failed to fetch current season from server.";
    // The first row shows the spread: without a token file, top scores gives a status, both rank
    // queries give null, the season query fails, and usage statistics still answers because it
    // needs no token. In the last row just the top scores and usage queries carry the cancellation
    // token, so the other three wait out the half-second delay and return their records.
    const Case cases[] = {
        {"no token.json", TokenState::None, nullptr, false, "TokenFileNotFound", "null", missing, "null",
         "statistics"},
        {"empty token", TokenState::Empty, nullptr, false, "InvalidToken", "null", missing, "null",
         "statistics"},
        {"no answer", TokenState::Valid, R"({"mode": "hangup"})", false, "ServerError", "null", fetch,
         "fails: HTTP 요청 실패: Failed to fetch rank. Error Code: 0",
         "fails: 알 수 없는 오류가 발생했습니다: 서버가 응답하지 않습니다. 서버가 중지된 상태일 수 "
         "있습니다."},
        {"401", TokenState::Valid, R"({"mode": "status", "status": 401})", false, "ServerError", "null",
         fetch, "fails: HTTP 요청 실패: Unauthorized access.", "fails: HTTP/1.1 401 Unauthorized"},
        {"404", TokenState::Valid, R"({"mode": "status", "status": 404})", false, "ServerError", "null",
         fetch, "fails: HTTP 요청 실패: User not found.", "fails: HTTP/1.1 404 Not Found"},
        {"500", TokenState::Valid, R"({"mode": "status", "status": 500})", false, "ServerError", "null",
         fetch, "fails: HTTP 요청 실패: Server error. Please try again later.",
         "fails: HTTP/1.1 500 Internal Server Error"},
        {"other status", TokenState::Valid, R"({"mode": "status", "status": 503})", false, "ServerError",
         "null", fetch, "fails: HTTP 요청 실패: Failed to fetch rank. Error Code: 503",
         "fails: HTTP/1.1 503 Service Unavailable"},
        {"unreadable answer", TokenState::Valid, R"({"mode": "garbage"})", false, "ServerError", "null",
         "fails: Failed to parse server response for current season.",
         "fails: JSON 파싱 오류가 발생했습니다.", "fails: JSON syntax error*"},
        {"an empty answer", TokenState::Valid, R"({"mode": "status", "status": 200, "body": "null"})", false,
         "ServerError", "null", "fails: Failed to parse current season response.",
         "fails: JSON 파싱 실패: 결과가 null입니다.", "fails: JSON 파싱 실패: 응답 결과가 null입니다."},
        {"cancelled by the caller", TokenState::Valid, R"({"mode": "late", "seconds": 0.5})", true,
         "Canceled", "a record", "season 1", "a record", "cancelled"},
    };
    // Run again before the later queries of a row, because a 401 to one of them can delete the
    // file the next one needs.
    auto prepare = [&](const Case& c) {
        if (c.tokenState == TokenState::None)
            (void)Storage::Instance().Delete("token.json");
        else
            placeToken(c.tokenState == TokenState::Valid ? token : "");
    };
    // A ranked run of this player, for the queries that answer.
    placeToken(token);
    // Difficulty 1 matches the queries below. Without this run the rank queries of the last row
    // would have no record to return.
    RunSubmission run;
    run.difficulty = 1;
    run.totalScore = 50;
    run.logData = "{\n  \"version\": 1,\n  \"Logs\": []\n}";
    network().SubmitScoreToRankServer(run);
    // The submission has to be finished before the first fault is set, or it could meet that fault
    // itself.
    stepUntil([&] { return network().PendingSubmissions() == 0; });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        if (c.fault)
            server->setFault("*", c.fault);
        else
            server->clearFaults();
        std::vector<std::string> got;
        // One source per row, so that a cancellation does not carry over into the next.
        CancellationSource source;
        prepare(c);
        // These two are started together, so that one cancel() reaches both while they are in
        // flight.
        Task<ScoreFetchResult> top = network().GetTopScores(1, 100, source.token());
        Task<CombinedUsageStatisticsResponse> usage = network().GetCombinedUsageStatistics(1, source.token());
        if (c.cancel) {
            // The step lets the requests get under way first; the late fault then keeps them
            // unanswered when the cancellation arrives.
            step();
            source.cancel();
        }
        got.push_back(outcome(top));
        prepare(c);
        got.push_back(outcome(network().GetMyRankAsync(1)));
        prepare(c);
        got.push_back(outcome(network().GetCurrentSeasonAsync()));
        prepare(c);
        got.push_back(outcome(network().GetUserRankAsync(1, 1, 1)));
        // Started near the top of the row but collected last, to keep the results in the order of
        // the expected array.
        got.push_back(outcome(usage));
        const char* expected[] = {c.topScores, c.myRank, c.season, c.userRank, c.usage};
        for (size_t i = 0; i < 5; ++i) {
            std::string want = expected[i];
            // The comparison is by prefix in both branches; a trailing star is merely dropped
            // first. "fails: JSON syntax error*" therefore compares 24 characters and ignores the
            // parser's details after them.
            if (!want.empty() && want.back() == '*')
                EXPECT_EQ(got[i].substr(0, want.size() - 1), want.substr(0, want.size() - 1)) << i;
            else
                EXPECT_EQ(got[i].substr(0, want.size()), want) << i;
        }
    }
    // Checked after all the rows, so the log lines of the failing queries are covered too.
    EXPECT_FALSE(anyLogLineHolds(token));
}

TEST_F(QueriesTest, AnswersMapIntoTheRecordsAndTheRankedRunsLog) {
    const std::string token = signIn("first");
    const std::string log = "{\n  \"version\": 1,\n  \"Logs\": [\n    \"1,a\",\n    \"2,b\"\n  ]\n}";
    // The lower score goes first, so finding 700 on top shows that the list is ordered by score
    // and not by arrival.
    for (int score : {300, 700}) {
        RunSubmission run;
        run.classType = 101;
        run.raceType = 103;
        run.difficulty = 2;
        // Ties the turn count to the score: 70 turns identify the run with 700 points.
        run.turnCount = score / 10;
        run.totalScore = score;
        run.activeSkillIds = {5};
        run.nickname = "한글";
        run.logData = log;
        network().SubmitScoreToRankServer(run);
        // Waiting inside the loop keeps the two submissions from overlapping.
        stepUntil([&] { return network().PendingSubmissions() == 0; });
    }
    Task<ScoreFetchResult> top = network().GetTopScores(2, 100);
    finish(top);
    ASSERT_TRUE(top.succeeded());
    ASSERT_EQ(top.value().Status, ScoreFetchStatus::Success);
    ASSERT_EQ(top.value().TopScores.size(), 2u);
    const TopScore& first = top.value().TopScores[0];
    EXPECT_EQ(first.total_score, 700);
    EXPECT_EQ(first.turn_count, 70);
    EXPECT_EQ(first.user_id, 1);
    EXPECT_EQ(first.class_type, 101);
    // The skill ids are sent as a list but come back as JSON text.
    EXPECT_EQ(first.active_skill_ids, "[5]");
    EXPECT_EQ(first.nickname, "한글");
    // Top scores carry just a flag for the log; the log itself is read through GetUserRankAsync
    // below.
    EXPECT_EQ(first.has_log_data, 1);
    EXPECT_EQ(first.season, 1);

    Task<std::shared_ptr<MyRankResponse>> mine = network().GetMyRankAsync(2);
    finish(mine);
    ASSERT_TRUE(mine.succeeded() && mine.value());
    // The same player holds both entries, and the rank comes from the better one.
    EXPECT_EQ(mine.value()->rank, 1);
    EXPECT_EQ(mine.value()->totalScore, 700);

    Task<std::shared_ptr<UserRankResponse>> user = network().GetUserRankAsync(1, 2, 1);
    finish(user);
    ASSERT_TRUE(user.succeeded() && user.value());
    EXPECT_EQ(user.value()->TotalScore, 700);
    EXPECT_EQ(user.value()->CurrentSeason, 1);
    ASSERT_NE(user.value()->LogData, nullptr);
    // The log was submitted as JSON text and arrives parsed, with its entries in their original
    // order.
    EXPECT_EQ(user.value()->LogData->Logs(), (std::vector<std::string>{"1,a", "2,b"}));

    Task<CombinedUsageStatisticsResponse> usage = network().GetCombinedUsageStatistics(2);
    finish(usage);
    ASSERT_TRUE(usage.succeeded());
    ASSERT_EQ(usage.value().SortedClasses.size(), 1u);
    EXPECT_EQ(usage.value().SortedClasses[0].ClassType, 101);
    // Both runs used class 101, so it counts 2 of 2, and the share is text with two decimals.
    EXPECT_EQ(usage.value().SortedClasses[0].Count, 2);
    EXPECT_EQ(usage.value().SortedClasses[0].Percentage, "100.00");
    ASSERT_EQ(usage.value().SortedSkills.size(), 1u);
    EXPECT_EQ(usage.value().SortedSkills[0].Skill, 5);
}

TEST_F(QueriesTest, MissingListsAreEmptyAndOnlyAGameLogIsReadAsARunsLog) {
    // This token was not issued by the server, which does not matter here because the faults below
    // supply the answers.
    placeToken("abc");
    for (const char* body : {R"({"topScores": []})", R"({"topScores": null})", R"({})"}) {
        SCOPED_TRACE(body);
        // The body is itself JSON but must sit in the fault as a string, so writing it as a string
        // value adds the quotes and escapes: {"topScores": []} becomes "{\"topScores\": []}".
        server->setFault("top-scores", std::string(R"({"mode": "status", "status": 200, "body": )") +
                                           json::write(json::Value(body)) + "}");
        EXPECT_EQ(outcome(network().GetTopScores(1, 100)), "NoScores");
    }
    struct Case {
        const char* logData;
        const char* expected;
    };
    // A null log still gives a record, and a log whose $type names GameLogInfo is read. With
    // another type the whole answer is rejected as a parsing error, instead of yielding a record
    // without its log.
    const Case cases[] = {
        {"null", "a record"},
        {R"({"$type": "GameLogInfo, Morvane", "version": 3, "Logs": ["x"]})", "a record"},
        {R"({"$type": "System.Diagnostics.Process, System", "version": 3})",
         "fails: JSON 파싱 오류가 발생했습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logData);
        const std::string answer =
            std::string(R"({"user_id": 4, "TOTAL_SCORE": 9, "logData": )") + c.logData + "}";
        server->setFault("user-rank", std::string(R"({"mode": "status", "status": 200, "body": )") +
                                          json::write(json::Value(answer)) + "}");
        Task<std::shared_ptr<UserRankResponse>> user = network().GetUserRankAsync(4, 1, 1);
        EXPECT_EQ(outcome(user), c.expected);
        // The rejected row has no value to look at.
        if (user.succeeded()) {
            EXPECT_EQ(user.value()->TotalScore, 9) << "member names in any case";
            // The log must be null exactly when null was sent, so a dropped game log would fail
            // here.
            EXPECT_EQ(user.value()->LogData == nullptr, std::string(c.logData) == "null");
        }
    }
}

TEST_F(QueriesTest, ARefusedTokenIsDeletedByAnAuthenticatedQueryButNotByAnother) {
    // The server did not issue this token, so it refuses it without a fault being set.
    placeToken("revoked");
    server->clearFaults();
    EXPECT_EQ(outcome(network().GetMyRankAsync(1)), "null");
    EXPECT_FALSE(dataFolder().Exists("token.json"));

    placeToken("revoked");
    // The usage query works without a token, so its 401 says nothing about the stored one and the
    // file must survive.
    server->setFault("usage-statistics", R"({"mode": "status", "status": 401})");
    EXPECT_EQ(outcome(network().GetCombinedUsageStatistics(1)), "fails: HTTP/1.1 401 Unauthorized");
    // Top scores does use the token, but a 404 is no refusal of it. The single check at the end
    // covers this call and the one before.
    server->setFault("top-scores", R"({"mode": "status", "status": 404})");
    EXPECT_EQ(outcome(network().GetTopScores(1, 100)), "ServerError");
    EXPECT_TRUE(dataFolder().Exists("token.json"));
}

namespace {
// The fixture's SetUp calls serverArguments() after construction, so this override reaches the
// server's command line. With a lifetime of -1 seconds a token has already expired when it is
// issued.
class ExpiringTokensTest : public QueriesTest {
protected:
    std::vector<std::string> serverArguments() const override { return {"--token-seconds", "-1"}; }
};
} // namespace

// An expired token answers 401: it is forgotten, and the next sign-in brings a fresh one.
TEST_F(ExpiringTokensTest, AnExpiredTokenIsRefusedForgottenAndReplacedByTheNextSignIn) {
    const std::string first = signIn();
    // The message is the same as for other failed fetches; the deleted file is what shows that the
    // token was refused.
    EXPECT_EQ(outcome(network().GetCurrentSeasonAsync()),
              "fails: Failed to fetch current season from server.");
    EXPECT_FALSE(dataFolder().Exists("token.json"));
    const std::string second = signIn();
    EXPECT_NE(second, first);
    // One request in total: the refused query is not repeated, neither by itself nor after the new
    // sign-in.
    EXPECT_EQ(server->requestsTo("current-season").size(), 1u);
}
