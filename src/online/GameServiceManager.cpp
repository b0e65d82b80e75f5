/*
 * Runs the platform sign-in as a loop of attempts and connects the online services to the game.
 * Start makes the first attempt; each attempt starts two routines, one that gives up waiting for
 * an answer and one that watches the network, and both lead back to
 * StartGameServicesAuthentication. The isAuthenticating flag keeps those paths from overlapping.
 * The answer arrives through the subscription made in OnEnable, ends both routines and, on
 * success, records the player on GameManager, where NetworkManager reads it for its own sign-in.
 */
#include "online/GameServiceManager.h"

#include "foundation/core/Debug.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/GameServices.h"
#include "online/NetworkManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/services/Reachability.h"
#include "platform/services/ShareSheet.h"

namespace morvane {

using platform::AuthStatus;
using platform::PlatformGameServices;

void GameServiceManager::OnEnable() {
    subscription = PlatformGameServices::Instance().SubscribeAuthStatusChange(
        [self = handle<GameServiceManager>()](AuthStatus status, const platform::LocalPlayer& player,
                                              const std::string& error) {
            // The callback holds a handle instead of this, so an answer that comes after the
            // component is gone finds null and is dropped.
            if (GameServiceManager* manager = self.get())
                manager->OnAuthStatusChange(status, player, error);
        });
}

void GameServiceManager::OnDisable() {
    PlatformGameServices::Instance().UnsubscribeAuthStatusChange(subscription);
    subscription = 0;
}

void GameServiceManager::Start() {
    if (PlatformGameServices::Instance().IsAvailable())
        StartGameServicesAuthentication();
    else
        Debug::Log("Platform game services are not available (no local_player_id is set); the player stays "
                   "signed out and the rank server sign-in does not run.");
}

// Start and both routines call this, so it has to be harmless to repeat: it does nothing while an
// attempt is in flight or once the player is signed in.
void GameServiceManager::StartGameServicesAuthentication() {
    PlatformGameServices& services = PlatformGameServices::Instance();
    if (isAuthenticating || services.GetLocalPlayer().signedIn)
        return;
    isAuthenticating = true;
    Debug::Log("Starting the platform game services sign-in.");
    services.Authenticate();
    // The routines of the previous attempt are stopped before new ones take their place. A
    // leftover AuthTimeout would clear isAuthenticating in the middle of the new attempt.
    StopCoroutineSafely(authTimeoutCoroutine);
    StopCoroutineSafely(checkInternetCoroutine);
    authTimeoutCoroutine = StartRoutine(AuthTimeout());
    checkInternetCoroutine = StartRoutine(CheckInternet());
}

platform::Co GameServiceManager::AuthTimeout() {
    co_await platform::seconds(authTimeoutDuration);
    // Cleared before the retry, because StartGameServicesAuthentication returns at once while the
    // flag is set. An attempt begun at 0 s without an answer is thus followed by another at 3 s.
    isAuthenticating = false;
    if (!PlatformGameServices::Instance().GetLocalPlayer().signedIn) {
        Debug::Log("The platform sign-in did not answer in time; trying again.");
        StartGameServicesAuthentication();
    }
}

// Looks at the network first and waits afterwards, so a lost connection is logged without a delay.
// While an attempt is in flight, its call to start another has no effect.
platform::Co GameServiceManager::CheckInternet() {
    for (;;) {
        const bool reachable =
            platform::Reachability::Status() != platform::NetworkReachability::NotReachable;
        if (reachable && !PlatformGameServices::Instance().GetLocalPlayer().signedIn) {
            Debug::Log("The network is reachable and the player is not signed in; signing in.");
            StartGameServicesAuthentication();
        } else if (!reachable)
            Debug::Log("The network is not reachable; the platform sign-in waits.");
        co_await platform::seconds(internetCheckInterval);
    }
}

void GameServiceManager::StopCoroutineSafely(platform::Routine& routine) {
    if (!routine.empty())
        routine.stop();
}

// Both routines end whatever the status is, so a cancelled or failed answer is final; only silence
// leads to a retry.
void GameServiceManager::OnAuthStatusChange(AuthStatus status, const platform::LocalPlayer&,
                                            const std::string& error) {
    isAuthenticating = false;
    Debug::Log(std::string("Platform sign-in status: ") +
               (status == AuthStatus::SignedIn    ? "signed in"
                : status == AuthStatus::Cancelled ? "cancelled"
                                                  : "failed") +
               (error.empty() ? "" : " (" + error + ")"));
    StopCoroutineSafely(authTimeoutCoroutine);
    StopCoroutineSafely(checkInternetCoroutine);
    if (status == AuthStatus::SignedIn) {
        RetrieveAndLogPlatformIdAsync();
        LoadLeaderboards();
    } else
        Debug::Log("The platform sign-in was refused; no further attempt is made.");
}

// Despite its name this runs straight through. The id it stores is the one SignInRankServer sends,
// and CreateUser turns down "Unknown", so a player without an id gets no rank server account.
void GameServiceManager::RetrieveAndLogPlatformIdAsync() {
    const platform::LocalPlayer& player = PlatformGameServices::Instance().GetLocalPlayer();
    if (!player.signedIn) {
        Debug::LogWarning("RetrieveAndLogPlatformIdAsync: the player is not signed in.");
        return;
    }
    GameManager::platformId = player.id.empty() ? "Unknown" : player.id;
    // The desktop build's platform.
    GameManager::platform = GameEnums::Platform::PC;
    Debug::Log("Signed in to the platform game services.");
}

void GameServiceManager::LoadLeaderboards() {
    PlatformGameServices& services = PlatformGameServices::Instance();
    if (!services.HasLeaderboards()) {
        Debug::Log("LoadLeaderboards: the platform has no leaderboards.");
        return;
    }
    services.LoadLeaderboards([](bool ok, const std::string& error, const auto&) {
        if (ok)
            Debug::Log("LoadLeaderboards: loaded.");
        else
            Debug::Log("LoadLeaderboards: " + error);
    });
}

void SharingServiceManager::ShareTextWithScreenshot() {
    platform::ShareSheet sheet;
    sheet.AddText("");
    sheet.AddScreenshot();
    sheet.SetCompletion([](platform::ShareResult result) {
        Debug::Log(std::string("Share sheet: ") + (result == platform::ShareResult::Shared      ? "shared"
                                                   : result == platform::ShareResult::Cancelled ? "cancelled"
                                                                                                : "failed"));
    });
    sheet.Show();
}

namespace {

// The game over's leaderboards, on the platform's.
class PlatformLeaderboards : public ILeaderboards {
public:
    // Without leaderboards, done is called before this returns, and it may be empty. Otherwise it
    // is handed on to the platform services with the score.
    void ReportScore(const std::string& leaderboardId, int64_t score,
                     std::function<void(bool ok, const std::string& error)> done) override {
        PlatformGameServices& services = PlatformGameServices::Instance();
        if (!services.HasLeaderboards()) {
            if (done)
                done(false, "the platform has no leaderboards");
            return;
        }
        services.ReportScore(leaderboardId, score, std::move(done));
    }
};

} // namespace

void InstallOnlineServices() {
    // Both are static because the slot refers to the leaderboards object and the token holds the
    // installation for the rest of the process.
    static PlatformLeaderboards leaderboards;
    static Slot<ILeaderboards>::Token token;
    token = GameServices::Slots().leaderboards.Install(leaderboards);
    // Called for its effect: waking the instance reads the server address and installs it as the
    // rank server.
    NetworkManager::Instance();
    auto& signIn = platform::Object::CreateWith<GameServiceManager>("GameServiceManager");
    signIn.object().dontDestroyOnLoad();
}

} // namespace morvane
