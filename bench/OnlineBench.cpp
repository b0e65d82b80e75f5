/*
 * Times the client side of the ranking service: two benchmarks read prepared JSON text through
 * NetworkManager's static readers, and a third times a runtime step while HTTP requests stay
 * unanswered. The reading benchmarks build their text once, from rankedRun rows, before the timing
 * loop. The frame benchmark opens its own loopback listener, so it needs no outside server. It
 * resets the singletons and the runtime before and after, because both are shared by the whole
 * process.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "online/NetworkManager.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"
#include "platform/Task.h"

namespace {

using namespace morvane;
using namespace morvane::platform;

// Values follow from i so that rows differ. For i = 3 the row has id 4, user 1003, class 103, race
// 103 and total score 240 * 97 = 23280. The total falls as i grows, so rows 0 to 99 come out best
// first.
json::Value rankedRun(int i) {
    json::Value row = json::Value::object();
    row.set("id", i + 1);
    row.set("user_id", 1000 + i);
    row.set("class_type", 100 + i % 10);
    row.set("race_type", 100 + i % 7);
    row.set("difficulty", 1);
    row.set("turn_count", 40 + i);
    row.set("play_time", 0);
    row.set("score_xp", 100 * i);
    row.set("score_gp", 80 * i);
    row.set("score_up", 60 * i);
    row.set("total_score", 240 * (100 - i));
    // A string that holds a JSON array, not a nested array, so the reader receives it as text.
    row.set("active_skill_ids", "[3,17,22]");
    row.set("record_date", "2024-03-05T12:00:00Z");
    row.set("season", 4);
    row.set("nickname", "모험가 " + std::to_string(i));
    return row;
}

// A 100-row top-scores answer, read as GetTopScores reads it.
void BM_MapTopScores100(benchmark::State& state) {
    json::Value list = json::Value::array();
    for (int i = 0; i < 100; ++i) {
        json::Value row = rankedRun(i);
        // Alternates 0 and 1, so 50 of the 100 rows claim a log.
        row.set("has_log_data", i % 2);
        list.push(std::move(row));
    }
    json::Value answer = json::Value::object();
    answer.set("topScores", std::move(list));
    // Written once outside the loop, so each iteration reads the same text and the writing is not
    // timed.
    const std::string text = json::write(answer);
    for (auto _ : state) {
        std::string error;
        ScoreFetchResult result = NetworkManager::ReadTopScores(text, error);
        benchmark::DoNotOptimize(result.TopScores.data());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_MapTopScores100)->Unit(benchmark::kMicrosecond);

// A user-rank answer whose ranked run carries a 2,000-line game log.
void BM_MapUserRankWith2000LineLog(benchmark::State& state) {
    json::Value lines = json::Value::array();
    for (int turn = 1; turn <= 2000; ++turn)
        lines.push(
            std::to_string(turn) +
            ",2024-03-05 12:00:00,Normal,Adventurer,Human,3,120,80,18,40,12,4,7,6,5,2,12.5,3,0.33,0,1,0,0,"
            "3|17|22|-1,0,0,1,0");
    json::Value log = json::Value::object();
    log.set("version", 10);
    log.set("Logs", std::move(lines));
    json::Value answer = rankedRun(0);
    answer.set("logData", std::move(log));
    answer.set("rank", 1);
    answer.set("currentSeason", 4);
    const std::string text = json::write(answer);
    for (auto _ : state) {
        json::ReadResult<UserRankResponse> read = NetworkManager::ReadUserRank(text);
        benchmark::DoNotOptimize(read.hasValue());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_MapUserRankWith2000LineLog)->Unit(benchmark::kMillisecond);

// A loopback port that accepts connections (in the kernel's queue) and never answers.
int silentListener(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 from the zero initialisation, which asks the kernel for any free port;
    // getsockname then tells which one it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 512);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // The caller owns the descriptor and has to close it.
    return fd;
}

// The main thread's cost of one frame while 200 requests wait for their answers.
void BM_FrameWith200RequestsInFlight(benchmark::State& state) {
    Singletons::ResetAll();
    Runtime::Reset();
    int port = 0;
    const int listener = silentListener(port);
    CancellationSource source;
    std::vector<Task<HttpResponse>> tasks;
    for (int i = 0; i < 200; ++i)
        tasks.push_back(Http::Instance().send(
            HttpRequest{.url = "http://127.0.0.1:" + std::to_string(port) + "/api/rank/top-scores/1/100",
                        .headers = {{"Authorization", "Bearer benchmark"}},
                        .totalTimeout = 600},
            source.token()));
    Runtime& runtime = Runtime::Instance();
    for (auto _ : state)
        runtime.step(Runtime::kDefaultStep);
    // Read before the cancel, so it shows how many requests were still waiting when timing ended.
    // A value under 200 means the frame cost covers fewer requests than intended.
    state.counters["in_flight"] = double(Http::Instance().inFlight());
    // The step after the cancel gives the runtime one frame to handle it before the socket closes
    // and the world is reset.
    source.cancel();
    runtime.step(Runtime::kDefaultStep);
    ::close(listener);
    Runtime::Reset();
    Singletons::ResetAll();
}
BENCHMARK(BM_FrameWith200RequestsInFlight)->Unit(benchmark::kMicrosecond);

} // namespace
