/*
 * Opens the global ranking from the title screen: an object that survives scene changes polls each
 * frame, first for the platform player and then for the rank server's answer, before it removes
 * itself and loads the screen.
 */
#include "boot/GlobalRankAtTitle.h"

#include "foundation/app/SceneTransitionManager.h"
#include "online/NetworkManager.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/Storage.h"
#include "platform/Task.h"
#include "platform/services/PlatformGameServices.h"

namespace morvane {
namespace {

// How long the title waits for the platform sign-in before it opens the ranking without one.
constexpr double kSignInWaitSeconds = 10.0;

class GlobalRankAtTitle : public platform::Component {
public:
    void Update() override {
        if (platform::SceneManager::Instance().activeSceneName() != "TitleScene" ||
            SceneTransitionManager::Instance().IsBusy())
            return;
        NetworkManager& network = NetworkManager::Instance();
        if (!signInStarted) {
            waited += platform::Runtime::Instance().unscaledDeltaTime();
            const bool needsToken =
                network.IsConfigured() && !platform::Storage::Instance().Exists(NetworkManager::TOKEN_FILE);
            // When a token is needed, the platform player gets up to ten unscaled seconds to sign
            // in; after that the rank server is asked anyway. With a token present or no server
            // configured, this wait is skipped.
            if (needsToken && !platform::PlatformGameServices::Instance().GetLocalPlayer().signedIn &&
                waited < kSignInWaitSeconds)
                return;
            signInStarted = true;
            if (needsToken)
                signIn = network.SignInRankServer();
        }
        if (signIn.pending() || network.PendingSignIns() > 0)
            return;
        // The watcher goes before the load, so that a later return to the title does not open the
        // ranking again.
        object().destroy();
        SceneTransitionManager::Instance().LoadScene("GlobalRankScene", true);
    }

private:
    bool signInStarted = false;
    double waited = 0;
    platform::Task<platform::Unit> signIn = platform::Task<platform::Unit>::FromValue(platform::Unit{});
};

} // namespace

void OpenGlobalRankAtTitle() {
    platform::Object& watcher = platform::Object::CreateWith<GlobalRankAtTitle>("GlobalRankAtTitle").object();
    watcher.dontDestroyOnLoad();
}

} // namespace morvane
