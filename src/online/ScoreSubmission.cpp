/*
 * Builds one finished run as a JSON body and posts it to the rank server with the stored login
 * token. Sending is asynchronous: the first method ends once the request is on its way, and a
 * continuation later passes the answer to the second. The run's log text and the token travel
 * along in that continuation, so the answer is judged against what was sent and not against what
 * the disk holds by then.
 */
#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "online/NetworkManager.h"
#include "platform/Json.h"
#include "platform/Storage.h"
#include "platform/Text.h"

namespace morvane {

using platform::HttpOutcome;
using platform::HttpResponse;
using platform::Task;

// Exceptions thrown while the request is being built or sent are logged here and do not reach the
// caller. The continuation runs outside this try block if the answer comes later.
void NetworkManager::SubmitScoreToRankServer(const RunSubmission& run) {
    try {
        platform::json::Value ids = platform::json::Value::array();
        for (int id : run.activeSkillIds)
            ids.push(id);
        platform::json::Value body = platform::json::Value::object();
        body.set("class_type", run.classType);
        body.set("race_type", run.raceType);
        body.set("difficulty", run.difficulty);
        body.set("turn_count", run.turnCount);
        body.set("play_time", run.playTime);
        body.set("score_xp", run.scoreXp);
        body.set("score_gp", run.scoreGp);
        body.set("score_up", run.scoreUp);
        body.set("total_score", run.totalScore);
        body.set("active_skill_ids", std::move(ids));
        body.set("nickname", run.nickname);
        body.set("log_data", run.logData);

        // Each state that yields no usable token has its own message and ends the submission
        // before anything is counted or sent. The local log file is not touched on these paths.
        TokenFile file = ReadTokenFile();
        if (file.state == TokenFile::Absent) {
            Debug::LogWarning(
                "SubmitScoreToRankServer: token.json does not exist; the run is not submitted.");
            return;
        }
        if (file.state == TokenFile::Damaged) {
            Debug::LogError("SubmitScoreToRankServer: " + file.error + "; the run is not submitted.");
            return;
        }
        if (file.state == TokenFile::Empty) {
            Debug::LogWarning("SubmitScoreToRankServer: the token is empty; the run is not submitted.");
            return;
        }
        platform::HttpRequest request =
            MakeRequest("POST", "rank/submit-score", file.token, true, std::nullopt);
        request.body = platform::json::write(body);
        // Raised before Send, so the decrement in the continuation has its increment to match even
        // if the answer were there at once.
        ++pendingSubmissions;
        // The answer may outlive this manager. The continuation therefore holds a handle and not a
        // plain this, and does nothing when get() finds no object.
        platform::Handle<NetworkManager> self = handle<NetworkManager>();
        Send(std::move(request))
            .then([self, token = file.token, sentLog = run.logData](const Task<HttpResponse>& done) {
                if (NetworkManager* manager = self.get()) {
                    --manager->pendingSubmissions;
                    manager->OnSubmissionAnswer(done.value(), token, sentLog);
                }
            });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SubmitScoreToRankServer: ") + e.what());
    }
}

// Three outcomes: no answer leaves log and token alone, success may delete the log file, and a
// refusal may drop the token.
void NetworkManager::OnSubmissionAnswer(const HttpResponse& response, const std::string& token,
                                        const std::string& sentLog) {
    if (!response.answered()) {
        Debug::LogWarning("SubmitScoreToRankServer: no answer: " + response.errorMessage());
        return;
    }
    if (response.success()) {
        Debug::Log("SubmitScoreToRankServer: " + response.text());
        // The answer may come after the next run has begun: only the log that was sent goes.
        platform::Storage& storage = platform::Storage::Instance();
        // A log that cannot be read fails the test below and stays on disk.
        platform::IoValue<std::string> current = storage.ReadAllText(GameConstants::GAME_LOG_PATH);
        if (current && *current == sentLog) {
            platform::IoResult deleted = storage.Delete(GameConstants::GAME_LOG_PATH);
            if (!deleted)
                Debug::LogWarning("SubmitScoreToRankServer: game_log.json could not be deleted: " +
                                  deleted.error());
        }
        return;
    }
    Debug::LogWarning(
        platform::format("SubmitScoreToRankServer: {0} {1}", response.status, response.errorMessage()));
    // Of the refusals only 500 and 401 count against the token; after another status it is kept.
    // The token handed on is the one this request carried.
    if (response.status == 500 || response.status == 401)
        ForgetRefusedToken(token, response.status);
}

} // namespace morvane
