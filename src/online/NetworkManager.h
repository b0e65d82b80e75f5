#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/Slot.h"
#include "foundation/game/GameServices.h"
#include "online/RankRecords.h"
#include "platform/Component.h"
#include "platform/Http.h"
#include "platform/JsonRecord.h"
#include "platform/Task.h"

namespace morvane {

// The game's client of its own rank server (JSON over HTTPS, or HTTP on this machine). One
// persistent instance; it installs itself as the game over's rank server.
//
// The base address is the setting rank_server_url, taken when the instance is made (so a
// first submission through an instance made on demand has it); without it every request fails
// as unanswered and the log says once that the rank server is not configured. TLS is checked
// against rank_server_ca_file when set. Every request has the connect time-out given here and
// the overall time-out of the settings; a caller's cancellation reaches the request.
//
// The bearer token the server issues is kept in token.json (owner-only, exactly
// "{\n  \"token\": \"<t>\"\n}"); it is never logged. A 401 or a 500 to the submission, and a
// 401 to an authenticated query, delete it while it still holds the token that was refused, so
// that the next sign-in fetches a new one.
class NetworkManager : public platform::Component, public IRankServer {
public:
    static constexpr const char* TOKEN_FILE = "token.json";
    static constexpr double kConnectTimeoutSeconds = 10.0;
    static constexpr double kSignInTimeoutSeconds = 10.0;
    static constexpr double kCreateUserPauseMilliseconds = 100.0;

    // The stored instance; else the first one among the live objects; else a new persistent
    // object "NetworkManager" with the component.
    static NetworkManager& Instance();
    static void ResetForTests();

    std::string baseUrl; // every request path is appended to it unchanged; ends with "/"

    void Awake() override;
    void OnDestroy() override;

    bool IsConfigured() const { return !baseUrl.empty(); }

    // Registers (platform, platformId) with the server; completes about 100 ms after sending,
    // before the answer, which the completion handler saves as token.json when it holds a token.
    platform::Task<platform::Unit> CreateUser(const std::string& platform, const std::string& platformId,
                                              platform::CancellationToken cancellationToken);
    // CreateUser for the signed-in platform player, cancelled after 10 s; never fails.
    platform::Task<platform::Unit> SignInRankServer();
    // The token, or none when there is no file or it is empty; fails when the file is unreadable.
    platform::Task<std::optional<std::string>> GetTokenAsync();
    void SaveTokenToFile(const std::string& token);
    void DeleteTokenFromLocal();

    // Fire and forget: the answer only decides whether game_log.json or token.json is deleted.
    void SubmitScoreToRankServer(const RunSubmission& run) override;

    platform::Task<ScoreFetchResult> GetTopScores(int difficulty, int limit,
                                                  platform::CancellationToken cancellationToken = {});
    // Null on every failure.
    platform::Task<std::shared_ptr<MyRankResponse>> GetMyRankAsync(int difficulty);
    platform::Task<int> GetCurrentSeasonAsync();
    // Null when there is no token.
    platform::Task<std::shared_ptr<UserRankResponse>> GetUserRankAsync(int userId, int difficulty,
                                                                       int season);
    platform::Task<CombinedUsageStatisticsResponse>
    GetCombinedUsageStatistics(int difficulty, platform::CancellationToken cancellationToken = {});
    // A GET of a full address into a record.
    template <class T>
    platform::Task<T> SendRequestAsync(const std::string& url,
                                       platform::CancellationToken cancellationToken = {});

    // Requests whose answer is awaited (the headless full-auto run waits for them).
    int PendingSubmissions() const { return pendingSubmissions; }
    int PendingSignIns() const { return pendingSignIns; }

    // The request of a path (or a full address) with the common headers.
    platform::HttpRequest MakeRequest(const std::string& method, const std::string& pathOrUrl,
                                      const std::optional<std::string>& bearer, bool jsonType,
                                      std::optional<double> connectTimeout) const;
    // Sends, or answers "no answer" at once when the rank server is not configured.
    platform::Task<platform::HttpResponse> Send(platform::HttpRequest request,
                                                platform::CancellationToken cancellationToken = {});

    // The answers' mapping: a top-scores answer into its list and status (ServerError, with
    // the reason in `error`, when unreadable), a user-rank answer into its record (an error, or
    // a null result for an empty answer).
    static ScoreFetchResult ReadTopScores(const std::string& text, std::string& error);
    static platform::json::ReadResult<UserRankResponse> ReadUserRank(const std::string& text);

    // What token.json holds.
    struct TokenFile {
        enum State { Absent, Empty, Present, Damaged } state = Absent;
        std::string token;
        std::string error;
    };
    static TokenFile ReadTokenFile();
    // After a refused token: deletes token.json while it still holds that token.
    void ForgetRefusedToken(const std::string& token, int status);

private:
    // A GET of a path with the token of GetTokenAsync: onTokenFailure when the token file cannot
    // be read, onNoToken without a token, else onAnswer (a 401 first forgets the refused token).
    void AuthorizedGet(const std::string& path,
                       std::function<void(const platform::TaskError&)> onTokenFailure,
                       std::function<void()> onNoToken,
                       std::function<void(const platform::HttpResponse&)> onAnswer);
    void OnCreateUserAnswer(const platform::HttpResponse& response);
    void OnSubmissionAnswer(const platform::HttpResponse& response, const std::string& token,
                            const std::string& sentLog);

    int pendingSubmissions = 0;
    int pendingSignIns = 0;
    Slot<IRankServer>::Token rankServerToken;
};

namespace detail {
// A failed task of the generic GET: the message it carries.
platform::TaskError SendRequestFailure(const platform::HttpResponse& response);
void LogQueryFailure(const std::string& query, const std::string& message);
} // namespace detail

template <class T>
platform::Task<T> NetworkManager::SendRequestAsync(const std::string& url,
                                                   platform::CancellationToken cancellationToken) {
    platform::Promise<T> promise;
    Send(MakeRequest("GET", url, std::nullopt, false, kConnectTimeoutSeconds), cancellationToken)
        .then([promise](const platform::Task<platform::HttpResponse>& done) mutable {
            const platform::HttpResponse& response = done.value();
            if (response.outcome == platform::HttpOutcome::Cancelled)
                return promise.cancel();
            if (!response.success()) {
                platform::TaskError error = detail::SendRequestFailure(response);
                detail::LogQueryFailure("SendRequestAsync", error.message);
                return promise.fail(error);
            }
            platform::json::ReadResult<T> read =
                platform::json::readText<T>(response.text(), platform::json::Options{.ignoreCase = true});
            if (read.isError()) {
                detail::LogQueryFailure("SendRequestAsync", read.error());
                return promise.fail(
                    platform::TaskError{"JSON 파싱 오류가 발생했습니다.", platform::TaskFailure::Parse});
            }
            if (read.isNull()) {
                detail::LogQueryFailure("SendRequestAsync", "null");
                return promise.fail(
                    platform::TaskError{"JSON 파싱 실패: 결과가 null입니다.", platform::TaskFailure::Parse});
            }
            promise.succeed(std::move(read.value()));
        });
    return promise.task();
}

} // namespace morvane
