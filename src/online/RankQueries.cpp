/*
 * Queries the rank server for score lists, single ranks, the current season and usage figures, and
 * turns each answer into a record, a status or a task failure. Each query builds a GET and settles
 * a promise in the continuation, which checks the transport and HTTP result before it parses the
 * body. The top-scores query reads the token file itself because it reports each state of that
 * file differently; the queries for one's own rank, a user's rank and the season share
 * AuthorizedGet, and usage statistics are fetched without a token. Continuations that need the
 * manager reach it through a handle, which they test before use.
 */
#include "foundation/core/Debug.h"
#include "online/NetworkManager.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "platform/Text.h"

namespace morvane {

using platform::CancellationToken;
using platform::HttpOutcome;
using platform::HttpResponse;
using platform::Promise;
using platform::Task;
using platform::TaskError;
using platform::TaskFailure;

namespace detail {

// Tells only answered from unanswered: a time-out becomes NoAnswer here, whereas failureOf gives
// it a kind of its own.
platform::TaskError SendRequestFailure(const HttpResponse& response) {
    return TaskError{"네트워크 오류가 발생했습니다.",
                     response.answered() ? TaskFailure::HttpStatus : TaskFailure::NoAnswer, response.status};
}

void LogQueryFailure(const std::string& query, const std::string& message) {
    Debug::LogWarning(query + ": " + message);
}

} // namespace detail

namespace {

// Ignoring case bridges differences such as logData and LogData, but not underscores: the names
// given in each record's Members must otherwise match the server's spelling.
const platform::json::Options kRankServerRecords{.ignoreCase = true};

// An answer of whatever status counts as HttpStatus. Without one, only a time-out is told apart,
// so other outcomes, cancellation included, become NoAnswer.
TaskFailure failureOf(const HttpResponse& response) {
    if (response.answered())
        return TaskFailure::HttpStatus;
    return response.outcome == HttpOutcome::TimedOut ? TaskFailure::TimedOut : TaskFailure::NoAnswer;
}

// The one record type a ranked run's log may name.
bool LogDataTypeAllowed(const platform::json::Value& answer, std::string& error) {
    const platform::json::Value* log = answer.find("logData", true);
    // A missing or null log names no type, so there is nothing to refuse; the later read decides
    // what to make of it.
    if (!log || !log->isObject())
        return true;
    const platform::json::Value* type = log->find("$type");
    if (!type)
        return true;
    const std::string& text = type->asString();
    // Keeps the part before the first comma: "GameLogInfo, Game" gives "GameLogInfo". Without a
    // comma, find returns npos and substr takes the whole text. The comparison is exact after
    // trimming, so a prefixed name such as "Game.GameLogInfo" is refused.
    const std::string name = text.substr(0, text.find(','));
    if (platform::trimWhite(name) == "GameLogInfo")
        return true;
    error = "logData names the type \"" + name + "\", which is not a game log";
    return false;
}

// The text becomes part of the task's error message. Statuses without a case of their own keep
// their number, so 503 gives "Failed to fetch rank. Error Code: 503".
std::string UserRankStatusText(int status) {
    switch (status) {
    case 401:
        return "Unauthorized access.";
    case 404:
        return "User not found.";
    case 500:
        return "Server error. Please try again later.";
    default:
        return platform::format("Failed to fetch rank. Error Code: {0}", status);
    }
}

} // namespace

// Writes `error` only when it returns ServerError, and the caller logs whenever the string is not
// empty, so it must be passed in empty.
ScoreFetchResult NetworkManager::ReadTopScores(const std::string& text, std::string& error) {
    platform::json::Result parsed = platform::json::parse(text);
    if (!parsed.hasValue() || !parsed.value().isObject()) {
        error = "the answer is not a JSON object";
        return ScoreFetchResult({}, ScoreFetchStatus::ServerError);
    }
    std::vector<TopScore> scores;
    if (const platform::json::Value* list = parsed.value().find("topScores", true)) {
        platform::json::ReadResult<std::vector<TopScore>> read =
            platform::json::read<std::vector<TopScore>>(*list, kRankServerRecords);
        if (read.isError()) {
            error = read.error();
            return ScoreFetchResult({}, ScoreFetchStatus::ServerError);
        }
        // A list that is JSON null is no error: scores stays empty, and the result is NoScores, as
        // for a missing or empty list.
        if (read.hasValue())
            scores = std::move(read.value());
    }
    // The status has to be worked out before the next line moves the list away.
    const ScoreFetchStatus status = scores.empty() ? ScoreFetchStatus::NoScores : ScoreFetchStatus::Success;
    return ScoreFetchResult(std::move(scores), status);
}

// Parses once and uses the same tree for the type check and the record, so a log of a refused type
// is never read into a GameLogInfo.
platform::json::ReadResult<UserRankResponse> NetworkManager::ReadUserRank(const std::string& text) {
    platform::json::Result parsed = platform::json::parse(text);
    std::string typeError;
    // Text that does not parse skips the check and goes on to read, which is given the failed
    // result and reports it.
    if (parsed.hasValue() && !LogDataTypeAllowed(parsed.value(), typeError))
        return platform::json::ReadResult<UserRankResponse>::ofError(typeError);
    return platform::json::read<UserRankResponse>(parsed, kRankServerRecords);
}

// Most failures arrive as a successful task whose status names the reason and whose list is empty.
// Only a token file that cannot be read fails the task, so callers must handle both routes.
Task<ScoreFetchResult> NetworkManager::GetTopScores(int difficulty, int limit,
                                                    CancellationToken cancellationToken) {
    // The file is read before anything is sent, so the absent, damaged and empty states return a
    // finished task without a request.
    TokenFile file = ReadTokenFile();
    if (file.state == TokenFile::Absent)
        return Task<ScoreFetchResult>::FromValue(ScoreFetchResult({}, ScoreFetchStatus::TokenFileNotFound));
    if (file.state == TokenFile::Damaged) {
        detail::LogQueryFailure("GetTopScores", file.error);
        return Task<ScoreFetchResult>::FromError(TaskError{file.error, TaskFailure::Io});
    }
    if (file.state == TokenFile::Empty)
        return Task<ScoreFetchResult>::FromValue(ScoreFetchResult({}, ScoreFetchStatus::InvalidToken));
    Promise<ScoreFetchResult> promise;
    // The continuation holds a handle instead of `this`, because the component can be destroyed
    // while the request is under way.
    platform::Handle<NetworkManager> self = handle<NetworkManager>();
    Send(MakeRequest("GET", platform::format("rank/top-scores/{0}/{1}", difficulty, limit), file.token, true,
                     kConnectTimeoutSeconds),
         cancellationToken)
        .then([promise, self, token = file.token](const Task<HttpResponse>& done) mutable {
            const HttpResponse& response = done.value();
            // Tested before success(), so that a caller's own cancellation is reported as Canceled
            // and not as ServerError.
            if (response.outcome == HttpOutcome::Cancelled) {
                detail::LogQueryFailure("GetTopScores", "cancelled");
                return promise.succeed(ScoreFetchResult({}, ScoreFetchStatus::Canceled));
            }
            if (!response.success()) {
                detail::LogQueryFailure("GetTopScores", response.errorMessage());
                // The token captured at sending is passed on, not the one now on disk: a sign-in
                // may have stored a newer token meanwhile, and that one must survive.
                if (response.status == 401)
                    if (NetworkManager* manager = self.get())
                        manager->ForgetRefusedToken(token, 401);
                return promise.succeed(ScoreFetchResult({}, ScoreFetchStatus::ServerError));
            }
            std::string error;
            ScoreFetchResult result = ReadTopScores(response.text(), error);
            if (!error.empty())
                detail::LogQueryFailure("GetTopScores", error);
            promise.succeed(std::move(result));
        });
    return promise.task();
}

// Calls one of the three callbacks for each request. No cancellation token is taken, so the
// queries built on this cannot be cancelled by their callers.
void NetworkManager::AuthorizedGet(const std::string& path,
                                   std::function<void(const TaskError&)> onTokenFailure,
                                   std::function<void()> onNoToken,
                                   std::function<void(const HttpResponse&)> onAnswer) {
    platform::Handle<NetworkManager> self = handle<NetworkManager>();
    GetTokenAsync().then([=](const Task<std::optional<std::string>>& token) {
        if (token.failed())
            return onTokenFailure(token.error());
        // The manager is looked up again once the token is there. If it has gone, nothing can be
        // sent, and the caller sees the same result as without a token.
        NetworkManager* manager = self.get();
        if (!token.value() || !manager)
            return onNoToken();
        const std::string bearer = *token.value();
        manager->Send(manager->MakeRequest("GET", path, bearer, false, kConnectTimeoutSeconds))
            .then([=](const Task<HttpResponse>& done) {
                // Refusal is dealt with here for every query that uses this helper, so their
                // answer handlers treat 401 as an ordinary failure. The handler still runs when
                // the manager has gone, otherwise its promise would stay unsettled.
                if (done.value().status == 401)
                    if (NetworkManager* m = self.get())
                        m->ForgetRefusedToken(bearer, 401);
                onAnswer(done.value());
            });
    });
}

// The callbacks hold copies of one promise, and whichever runs settles it. An unreadable token
// file fails the task; a missing token, a failed request and an unusable body all give null.
Task<std::shared_ptr<MyRankResponse>> NetworkManager::GetMyRankAsync(int difficulty) {
    Promise<std::shared_ptr<MyRankResponse>> promise;
    AuthorizedGet(
        platform::format("rank/my-rank?difficulty={0}", difficulty),
        [promise](const TaskError& error) mutable { promise.fail(error); },
        [promise]() mutable { promise.succeed(nullptr); },
        [promise](const HttpResponse& response) mutable {
            if (!response.success()) {
                detail::LogQueryFailure("GetMyRankAsync", response.errorMessage());
                return promise.succeed(nullptr);
            }
            platform::json::ReadResult<MyRankResponse> read =
                platform::json::readText<MyRankResponse>(response.text(), kRankServerRecords);
            // Covers both a parse error and a JSON null; error() is asked for only in the first
            // case.
            if (!read.hasValue()) {
                detail::LogQueryFailure("GetMyRankAsync", read.isError() ? read.error() : "an empty answer");
                return promise.succeed(nullptr);
            }
            promise.succeed(std::make_shared<MyRankResponse>(read.value()));
        });
    return promise.task();
}

// An int has no null to stand for "unknown", so a missing token fails the task here, unlike in the
// two rank queries that return pointers.
Task<int> NetworkManager::GetCurrentSeasonAsync() {
    Promise<int> promise;
    AuthorizedGet(
        "season/current-season", [promise](const TaskError& error) mutable { promise.fail(error); },
        [promise]() mutable {
            detail::LogQueryFailure("GetCurrentSeasonAsync", "no token");
            promise.fail(TaskError{"Authorization token is missing. Please log in again."});
        },
        [promise](const HttpResponse& response) mutable {
            if (!response.success()) {
                detail::LogQueryFailure("GetCurrentSeasonAsync", response.errorMessage());
                return promise.fail(TaskError{"Failed to fetch current season from server.",
                                              failureOf(response), response.status});
            }
            platform::json::ReadResult<CurrentSeasonResponse> read =
                platform::json::readText<CurrentSeasonResponse>(response.text(), kRankServerRecords);
            if (read.isError()) {
                detail::LogQueryFailure("GetCurrentSeasonAsync", read.error());
                return promise.fail(
                    TaskError{"Failed to parse server response for current season.", TaskFailure::Parse});
            }
            if (read.isNull()) {
                detail::LogQueryFailure("GetCurrentSeasonAsync", "an empty answer");
                return promise.fail(
                    TaskError{"Failed to parse current season response.", TaskFailure::Parse});
            }
            // An answer without a season member still succeeds, with the record's default of 0.
            promise.succeed(read.value().season);
        });
    return promise.task();
}

// A missing token gives null, but a failed request or an unusable answer fails the task, so a null
// result does not mean that the user has no rank: a 404 arrives as an error.
Task<std::shared_ptr<UserRankResponse>> NetworkManager::GetUserRankAsync(int userId, int difficulty,
                                                                         int season) {
    Promise<std::shared_ptr<UserRankResponse>> promise;
    AuthorizedGet(
        platform::format("rank/user-rank/{0}/{1}/{2}", userId, difficulty, season),
        [promise](const TaskError& error) mutable { promise.fail(error); },
        [promise]() mutable { promise.succeed(nullptr); },
        [promise](const HttpResponse& response) mutable {
            if (!response.success()) {
                const std::string message = "HTTP 요청 실패: " + UserRankStatusText(response.status);
                detail::LogQueryFailure("GetUserRankAsync", message);
                // Carries both the kind and the status, so a caller can tell a 404 from a time-out
                // without reading the message.
                return promise.fail(TaskError{message, failureOf(response), response.status});
            }
            platform::json::ReadResult<UserRankResponse> read = ReadUserRank(response.text());
            if (read.isError()) {
                detail::LogQueryFailure("GetUserRankAsync", read.error());
                return promise.fail(TaskError{"JSON 파싱 오류가 발생했습니다.", TaskFailure::Parse});
            }
            if (read.isNull()) {
                detail::LogQueryFailure("GetUserRankAsync", "an empty answer");
                return promise.fail(TaskError{"JSON 파싱 실패: 결과가 null입니다.", TaskFailure::Parse});
            }
            promise.succeed(std::make_shared<UserRankResponse>(std::move(read.value())));
        });
    return promise.task();
}

Task<CombinedUsageStatisticsResponse>
NetworkManager::GetCombinedUsageStatistics(int difficulty, CancellationToken cancellationToken) {
    Promise<CombinedUsageStatisticsResponse> promise;
    Send(MakeRequest("GET", platform::format("rank/combined-usage-statistics/{0}", difficulty), std::nullopt,
                     false, kConnectTimeoutSeconds),
         cancellationToken)
        .then([promise](const Task<HttpResponse>& done) mutable {
            const HttpResponse& response = done.value();
            // Cancels the task itself, where GetTopScores succeeds with a Canceled status instead.
            if (response.outcome == HttpOutcome::Cancelled) {
                detail::LogQueryFailure("GetCombinedUsageStatistics", "cancelled");
                return promise.cancel();
            }
            if (!response.answered()) {
                // Builds a chain of errors: the transport's own message innermost, the "server
                // does not respond" text around it, and the general message outermost. The failure
                // kind is set on both inner levels, with status 0 because no HTTP status was
                // received.
                const TaskError silent{"서버가 응답하지 않습니다. 서버가 중지된 상태일 수 있습니다.",
                                       failureOf(response), 0,
                                       std::make_shared<const TaskError>(
                                           TaskError{response.errorMessage(), failureOf(response)})};
                // The outer text repeats the inner message, so a caller that shows only the top
                // level still gives the reason.
                const TaskError wrapped =
                    TaskError::Wrap("알 수 없는 오류가 발생했습니다: " + silent.message, silent);
                detail::LogQueryFailure("GetCombinedUsageStatistics", wrapped.message);
                return promise.fail(wrapped);
            }
            if (!response.success()) {
                detail::LogQueryFailure("GetCombinedUsageStatistics", response.errorMessage());
                // An answered failure is passed on unwrapped with its status, unlike the silent
                // case above.
                return promise.fail(
                    TaskError{response.errorMessage(), TaskFailure::HttpStatus, response.status});
            }
            platform::json::ReadResult<CombinedUsageStatisticsResponse> read =
                platform::json::readText<CombinedUsageStatisticsResponse>(response.text(),
                                                                          kRankServerRecords);
            if (read.isError()) {
                detail::LogQueryFailure("GetCombinedUsageStatistics", read.error());
                return promise.fail(TaskError{read.error(), TaskFailure::Parse});
            }
            if (read.isNull()) {
                detail::LogQueryFailure("GetCombinedUsageStatistics", "an empty answer");
                return promise.fail(TaskError{"JSON 파싱 실패: 응답 결과가 null입니다.", TaskFailure::Parse});
            }
            // Lists that the answer lacks stay empty, so success does not promise any figures.
            promise.succeed(std::move(read.value()));
        });
    return promise.task();
}

} // namespace morvane
