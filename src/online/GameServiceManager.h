#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/services/PlatformGameServices.h"

namespace morvane {

// Signs the player in to the platform game services when it starts, retries every 3 s of
// game time until the sign-in succeeds or is refused, and on success records the platform and
// the platform player id on GameManager: the player's identity towards the rank server.
class GameServiceManager : public platform::Component {
public:
    static constexpr double authTimeoutDuration = 3.0;
    static constexpr double internetCheckInterval = 3.0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void StartGameServicesAuthentication();
    void OnAuthStatusChange(platform::AuthStatus status, const platform::LocalPlayer& player,
                            const std::string& error);
    void RetrieveAndLogPlatformIdAsync();
    void LoadLeaderboards();
    void StopCoroutineSafely(platform::Routine& routine);

    bool IsAuthenticating() const { return isAuthenticating; }

private:
    platform::Co AuthTimeout();
    platform::Co CheckInternet();

    platform::Routine authTimeoutCoroutine;
    platform::Routine checkInternetCoroutine;
    bool isAuthenticating = false;
    uint64_t subscription = 0;
};

// Opens the platform's share sheet with a screenshot (the result screen's share button).
class SharingServiceManager : public platform::Component {
public:
    void ShareTextWithScreenshot();
};

// Installs the game's online parts for the whole process: the rank server client and the
// platform leaderboards (as the game over's services) and the platform sign-in.
void InstallOnlineServices();

} // namespace morvane
