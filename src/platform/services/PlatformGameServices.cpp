/*
 * Stands in for a game service with a local player taken from the settings and leaderboards kept
 * in one JSON file. The boards are not cached: each operation reads the file again through
 * readBoards, and ReportScore writes the whole document back. File work is done during the call,
 * while sign-in is worked out at the later task step. Callers hear of results through later(), so
 * neither a completion callback nor an auth handler runs inside the call that caused it.
 */
#include "platform/services/PlatformGameServices.h"

#include <algorithm>
#include <map>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ProcessInstance.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/Task.h"

namespace morvane::platform {

namespace {

// A missing file gives empty boards and no error, as before the first score. A failed read sets
// error, which the caller must pass in empty. Damaged JSON also gives empty boards without an
// error, so the next ReportScore writes a new file. Members that are not integers are skipped.
std::map<std::string, int64_t> readBoards(std::string& error) {
    std::map<std::string, int64_t> boards;
    IoValue<std::string> text = Storage::Instance().ReadAllText(PlatformGameServices::kLeaderboardsFile);
    if (!text) {
        if (!text.notFound())
            error = text.error();
        return boards;
    }
    json::Result parsed = json::parse(*text);
    if (parsed.hasValue() && parsed.value().isObject()) {
        for (const json::Member& m : parsed.value().members())
            if (m.second.isInt())
                boards[m.first] = m.second.asInt();
    } else
        Log::Write(LogLevel::Warning, std::string(PlatformGameServices::kLeaderboardsFile) +
                                          " is damaged; the boards start again");
    return boards;
}

// One frame later, at the task step.
void later(std::function<void()> fn) {
    delay(0).then([fn = std::move(fn)](const Task<Unit>&) { fn(); });
}

} // namespace

PlatformGameServices& PlatformGameServices::Instance() {
    return ProcessInstance<PlatformGameServices>::Get("PlatformGameServices");
}

void PlatformGameServices::ResetForTests() {
    if (PlatformGameServices* live = ProcessInstance<PlatformGameServices>::Peek())
        *live = PlatformGameServices();
}

// Tells whether a local player is configured, which does not depend on Authenticate having run.
bool PlatformGameServices::IsAvailable() const {
    return Settings::Instance().Get(Settings::kLocalPlayerId).has_value();
}

void PlatformGameServices::Authenticate() {
    ++authenticateCalls_;
    // A silent sign-in is still counted but raises no event.
    if (silent_)
        return;
    later([this] {
        // Only a scripted failure or cancellation ends here. A scripted SignedIn still needs the
        // local player id below, because the handlers are given a player. The script is read when
        // the task runs, so one set just after the call still counts.
        if (scripted_ && *scripted_ != AuthStatus::SignedIn) {
            raise(*scripted_,
                  *scripted_ == AuthStatus::Cancelled ? "the player cancelled" : "sign-in failed");
            return;
        }
        std::optional<std::string> id = Settings::Instance().Get(Settings::kLocalPlayerId);
        if (!id) {
            raise(AuthStatus::Failed, "no local player is set up (local_player_id)");
            return;
        }
        // player_ is filled in before raise, which passes it to the handlers.
        player_.signedIn = true;
        player_.id = *id;
        player_.name = *id;
        raise(AuthStatus::SignedIn, {});
    });
}

void PlatformGameServices::raise(AuthStatus status, const std::string& error) {
    // The copy lets handlers subscribe or unsubscribe during the loop. The search in the live list
    // then skips a handler that an earlier one has just removed; one added meanwhile waits for the
    // next event.
    auto handlers = handlers_;
    for (auto& [id, handler] : handlers)
        if (std::any_of(handlers_.begin(), handlers_.end(),
                        [id = id](const auto& h) { return h.first == id; }))
            handler(status, player_, error);
}

uint64_t PlatformGameServices::SubscribeAuthStatusChange(AuthHandler handler) {
    const uint64_t id = nextHandler_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void PlatformGameServices::UnsubscribeAuthStatusChange(uint64_t id) {
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
        handlers_.end());
}

void PlatformGameServices::ReportScore(const std::string& leaderboardId, int64_t score, Done done) {
    std::string error;
    std::map<std::string, int64_t> boards = readBoards(error);
    bool ok = error.empty();
    // After a failed read nothing is written; otherwise the new score alone would replace boards
    // that could not be read.
    if (ok) {
        auto it = boards.find(leaderboardId);
        // Only the highest score is kept: with 500 stored, 400 changes nothing and 600 replaces
        // it. An equal score leaves the entry as it is.
        if (it == boards.end() || score > it->second)
            boards[leaderboardId] = score;
        json::Value document = json::Value::object();
        for (const auto& [id, best] : boards)
            document.set(id, best);
        IoResult written =
            Storage::Instance().WriteAllText(kLeaderboardsFile, json::write(document, json::Indented));
        ok = written.ok();
        if (!ok)
            error = written.error();
    }
    // The outcome is already settled and is copied into the task, since the locals are gone when
    // it runs. An empty done is allowed.
    later([done = std::move(done), ok, error] {
        if (done)
            done(ok, error);
    });
}

// The list comes out sorted by leaderboard id, the order of the map. When the read failed, done
// gets false, the error and an empty list.
void PlatformGameServices::LoadLeaderboards(
    std::function<void(bool, const std::string&, const std::vector<std::pair<std::string, int64_t>>&)> done) {
    std::string error;
    std::map<std::string, int64_t> boards = readBoards(error);
    std::vector<std::pair<std::string, int64_t>> list(boards.begin(), boards.end());
    later([done = std::move(done), error, list] {
        if (done)
            done(error.empty(), error, list);
    });
}

// Writes the boards to the debug log as a single entry, one line for each board.
void PlatformGameServices::ShowLeaderboard() {
    std::string error;
    std::map<std::string, int64_t> boards = readBoards(error);
    std::string text = "Leaderboards (all time):";
    if (boards.empty())
        text += " none reported yet";
    for (const auto& [id, best] : boards)
        text += "\n  " + id + ": " + std::to_string(best);
    Log::Write(LogLevel::Debug, text);
}

} // namespace morvane::platform
