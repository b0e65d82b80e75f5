#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morvane::platform {

enum class AuthStatus { SignedIn, Failed, Cancelled };

struct LocalPlayer {
    bool signedIn = false;
    std::string id;
    std::string name;
};

// The platform's player accounts and leaderboards. The desktop stand-in:
// - is available only when the setting local_player_id is set; signing in completes one frame
//   later, as that player (its id and name are the setting);
// - keeps each board's best reported score in "services/leaderboards.json" (an object of
//   board id -> score) and answers a report as done only when that file was written;
// - shows a board by writing it to the log.
// Answers and events arrive on the main thread at a task step, never inside the call.
class PlatformGameServices {
public:
    using AuthHandler =
        std::function<void(AuthStatus status, const LocalPlayer& player, const std::string& error)>;
    using Done = std::function<void(bool ok, const std::string& error)>;
    static constexpr const char* kLeaderboardsFile = "services/leaderboards.json";

    static PlatformGameServices& Instance();
    static void ResetForTests();

    bool IsAvailable() const;
    const LocalPlayer& GetLocalPlayer() const { return player_; }
    void Authenticate();
    uint64_t SubscribeAuthStatusChange(AuthHandler handler);
    void UnsubscribeAuthStatusChange(uint64_t id);

    bool HasLeaderboards() const { return IsAvailable(); }
    void ReportScore(const std::string& leaderboardId, int64_t score, Done done);
    // Every board and its best, in id order.
    void LoadLeaderboards(std::function<void(bool ok, const std::string& error,
                                             const std::vector<std::pair<std::string, int64_t>>& boards)>
                              done);
    void ShowLeaderboard();

    // Tests: what the next sign-ins answer (none: sign in as the setting's player).
    void ScriptAuthAnswer(std::optional<AuthStatus> answer) { scripted_ = answer; }
    // Tests: sign-ins that never answer.
    void ScriptSilentAuth(bool silent) { silent_ = silent; }
    int AuthenticateCalls() const { return authenticateCalls_; }

private:
    void raise(AuthStatus status, const std::string& error);

    LocalPlayer player_;
    std::vector<std::pair<uint64_t, AuthHandler>> handlers_;
    uint64_t nextHandler_ = 1;
    std::optional<AuthStatus> scripted_;
    bool silent_ = false;
    int authenticateCalls_ = 0;
};

} // namespace morvane::platform
