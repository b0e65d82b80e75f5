/*
 * Exercises the HTTP client against a local test server that records requests and can be told to
 * misbehave. A test sends a request, steps frames until its task is no longer pending, and then
 * compares the response with what the server saw. Stepping is essential, because an answer is
 * handed over in the frame's task step and not when it comes in from the network. The cases cover
 * delivery, failure outcomes, time-outs, cancellation, refused addresses and what reaches the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestServer.h"
#include "World.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Version.h"

using namespace morvane::platform;
using morvane::test::RecordedRequest;
using morvane::test::TestServer;

namespace {

class HttpClientTest : public morvane::test::World {
protected:
    // Sends and steps frames until the answer is delivered.
    HttpResponse exchange(HttpRequest request, CancellationToken token = {}) {
        Task<HttpResponse> task = Http::Instance().send(std::move(request), token);
        // Bounded, so a request that never completes fails its test instead of hanging it.
        stepUntil([&] { return !task.pending(); }, 2000);
        // A task that is still pending has no value to read, so the caller gets a default response
        // and its own checks decide.
        return task.pending() ? HttpResponse{} : task.value();
    }
};

} // namespace

TEST_F(HttpClientTest, ARequestGoesOutAsGivenAndItsAnswerArrivesAtATaskStep) {
    TestServer server;
    ASSERT_TRUE(server.running());
    const std::string body = "{\"platform\":\"PC\",\"platform_id\":\"\xea\xb0\x80 \\u0001\"}";
    Task<HttpResponse> task = Http::Instance().send(HttpRequest{
        .method = "POST",
        .url = server.url() + "create-user",
        .headers = {{"Content-Type", "application/json"}, {"X-Second", "two"}},
        .body = body,
        .connectTimeout = 10,
    });
    bool deliveredInTaskStep = false;
    // The callback notes the step it runs in. It writes to a local by reference, which works
    // because the frames that deliver the answer are stepped within this same scope.
    task.then([&](const Task<HttpResponse>&) {
        deliveredInTaskStep = runtime().currentStep() == FrameStep::Tasks;
    });
    stepUntil([&] { return !task.pending(); }, 2000);
    ASSERT_TRUE(task.succeeded());
    EXPECT_TRUE(deliveredInTaskStep);
    const HttpResponse& r = task.value();
    EXPECT_EQ(r.outcome, HttpOutcome::Answered);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.reason, "OK");
    EXPECT_TRUE(r.success());
    EXPECT_NE(r.text().find("\"token\""), std::string::npos);

    const std::vector<RecordedRequest> sent = server.requestsTo("create-user");
    // Asserted rather than expected, since the lines below index the first request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, body); // byte for byte
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].header("X-Second"), "two");
    EXPECT_EQ(sent[0].header("User-Agent"), "Morvane/" + version());
    EXPECT_EQ(sent[0].header("Expect"), "");
}

TEST_F(HttpClientTest, EachWayOfNotAnsweringEndsWithItsOutcomeAndMessage) {
    TestServer server;
    ASSERT_TRUE(server.running());
    struct Case {
        const char* name;
        const char* fault; // on the route, or null for none
        HttpOutcome outcome;
        int status;
        const char* message;
    };
    // The outcome says whether an HTTP response arrived, and the status says what it was. A 404 or
    // a 302 is therefore Answered, with its status line as the message, while a hang-up or a
    // time-out has status 0 and a message of the client's own.
    const Case cases[] = {
        {"an error status", R"({"mode": "status", "status": 404})", HttpOutcome::Answered, 404,
         "HTTP/1.1 404 Not Found"},
        {"a redirect is not followed", R"({"mode": "status", "status": 302})", HttpOutcome::Answered, 302,
         "HTTP/1.1 302 Found"},
        {"garbage is still an answer", R"({"mode": "garbage"})", HttpOutcome::Answered, 200, ""},
        {"hang up", R"({"mode": "hangup"})", HttpOutcome::NoAnswer, 0, "Cannot connect to destination host"},
        {"never answers", R"({"mode": "never"})", HttpOutcome::TimedOut, 0, "Request timeout"},
        {"late, within the time-out", R"({"mode": "late", "seconds": 0.2})", HttpOutcome::Answered, 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, before the request goes out.
        server.setFault("usage-statistics", c.fault);
        // The overall limit of 1 second ends the case that never answers, yet leaves room for the
        // answer that is 0.2 seconds late.
        const HttpResponse r = exchange(HttpRequest{.url = server.url() + "rank/combined-usage-statistics/1",
                                                    .connectTimeout = 10,
                                                    .totalTimeout = 1.0});
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.errorMessage(), c.message);
    }
    // With the server stopped its address is still known, but nobody accepts the connection. That
    // ends as NoAnswer too.
    server.stop(); // refused
    const HttpResponse refused = exchange(HttpRequest{.url = server.url() + "season/current-season"});
    EXPECT_EQ(refused.outcome, HttpOutcome::NoAnswer);
    EXPECT_EQ(refused.status, 0);
}

TEST_F(HttpClientTest, EveryRequestHasTheOverallTimeOutOfTheSettings) {
    TestServer server;
    ASSERT_TRUE(server.running());
    server.setFault("*", R"({"mode": "never"})");
    // The value is a number written as text and must still be understood. The request below sets
    // no time-out of its own, so the 0.5 seconds can only come from here.
    dataFolder().Place("settings.json", R"({"request_timeout_seconds": "0.5"})");
    const HttpResponse r = exchange(HttpRequest{.url = server.url() + "season/current-season"});
    EXPECT_EQ(r.outcome, HttpOutcome::TimedOut);
    // The server saw the request exactly once, so a time-out does not lead to a retry.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpClientTest, CancellingReachesTheRequestAndALateAnswerIsDropped) {
    TestServer server;
    ASSERT_TRUE(server.running());
    server.setFault("*", R"({"mode": "late", "seconds": 0.3})");
    CancellationSource source;
    Task<HttpResponse> task =
        Http::Instance().send(HttpRequest{.url = server.url() + "season/current-season"}, source.token());
    EXPECT_EQ(Http::Instance().inFlight(), 1u);
    // Cancelling takes the request out of flight at once, but the task gets its result only when a
    // frame is stepped.
    source.cancel();
    EXPECT_EQ(Http::Instance().inFlight(), 0u);
    step();
    // A cancelled request still completes its task successfully. Callers learn of the cancellation
    // from the outcome, not from a failed task.
    ASSERT_TRUE(task.succeeded());
    EXPECT_EQ(task.value().outcome, HttpOutcome::Cancelled);
    EXPECT_EQ(task.value().errorMessage(), "Request aborted");
    // Cancelled before it is sent: nothing goes out.
    const HttpResponse before =
        exchange(HttpRequest{.url = server.url() + "season/current-season"}, source.token());
    EXPECT_EQ(before.outcome, HttpOutcome::Cancelled);
    // Steps past the 0.3 second delay of the late answer before counting.
    stepSeconds(0.5);
    // The first request may or may not have reached the server before it was cancelled, so both
    // zero and one are right. Two would mean that the already cancelled one was sent.
    EXPECT_LE(server.requests().size(), 1u);
}

TEST_F(HttpClientTest, PlainHttpIsRefusedUnlessLoopbackAndTlsIsAlwaysVerified) {
    // An empty text means that the address is allowed; otherwise the text holds the reason.
    EXPECT_EQ(Http::refusal("http://127.0.0.1:9/api/"), "");
    EXPECT_EQ(Http::refusal("http://localhost:9/api/"), "");
    EXPECT_EQ(Http::refusal("http://[::1]:9/api/"), "");
    EXPECT_EQ(Http::refusal("https://rank.example/api/"), "");
    EXPECT_NE(Http::refusal("http://rank.example/api/"), "");
    // Begins like the loopback address but is an ordinary host name, so the host has to be
    // compared as a whole and not by its beginning.
    EXPECT_NE(Http::refusal("http://127.0.0.1.example/api/"), "");
    // The scheme counts as well: a loopback host does not make ftp acceptable.
    EXPECT_NE(Http::refusal("ftp://127.0.0.1/api/"), "");
    EXPECT_NE(Http::refusal("not an address"), "");
    // Sending to a refused address gives the same outcome as a failed connection, so callers need
    // no extra case.
    const HttpResponse remote = exchange(HttpRequest{.url = "http://rank.example/api/create-user"});
    EXPECT_EQ(remote.outcome, HttpOutcome::NoAnswer);

    TestServer server(TestServer::Tls);
    ASSERT_TRUE(server.running());
    ASSERT_FALSE(server.caFile().empty());
    EXPECT_EQ(server.url().rfind("https://127.0.0.1:", 0), 0u);
    // The same address is asked twice. Without the server's CA file the certificate cannot be
    // verified and there is no answer; naming the file is the only difference in the second
    // request.
    const HttpResponse unverified =
        exchange(HttpRequest{.url = server.url() + "rank/combined-usage-statistics/1"});
    EXPECT_EQ(unverified.outcome, HttpOutcome::NoAnswer);
    EXPECT_EQ(unverified.status, 0);
    const HttpResponse verified = exchange(
        HttpRequest{.url = server.url() + "rank/combined-usage-statistics/1", .caFile = server.caFile()});
    EXPECT_EQ(verified.outcome, HttpOutcome::Answered);
    EXPECT_EQ(verified.status, 200);
}

TEST_F(HttpClientTest, TheLogGetsTheMethodAndPathOnly) {
    TestServer server;
    ASSERT_TRUE(server.running());
    // Places one marker each in the query, a header and the body, the three parts that must stay
    // out of the log.
    exchange(HttpRequest{.method = "POST",
                         .url = server.url() + "rank/submit-score?key=querysecret",
                         .headers = {{"Authorization", "Bearer tokensecret"}},
                         .body = "{\"nickname\":\"bodysecret\"}"});
    // The path is logged with the server's /api/ prefix and ends before the question mark.
    EXPECT_TRUE(anyLogLineHolds("POST /api/rank/submit-score"));
    for (const char* secret : {"querysecret", "tokensecret", "bodysecret"})
        EXPECT_FALSE(anyLogLineHolds(secret)) << secret;
    ASSERT_EQ(server.requests().size(), 1u);
    // The header did go out unchanged, so its absence from the log is not due to it having been
    // dropped.
    EXPECT_EQ(server.requests()[0].header("Authorization"), "Bearer tokensecret");
}
