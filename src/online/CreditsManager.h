#pragma once
#include <functional>
#include <string>
#include <vector>

#include "online/Credits.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane {

// The contributors from the content server, kept in "Credits/credits.json" for offline use
// and shown in the credits popup (the menu's Credit button calls Load).
//
// Online it signs in with the content account (the balance mirror's), downloads
// "/Credits/credits.json", replaces the local copy only when the server's version is higher,
// and shows the server's list; offline it shows the local copy. A failed or refused sign-in
// shows nothing; a failed or invalid download shows the local copy.
class CreditsManager : public platform::Component {
public:
    static constexpr const char* kLocalFile = Credits::kLocalPath;
    static constexpr const char* kFolder = "Credits";
    static constexpr const char* kCreditsPath = "/Credits/credits.json";
    static constexpr double kRequestTimeoutSeconds = 2.0;
    static constexpr double kLoadingSeconds = 2.0; // game time

    // The last woken instance, through which the menu calls Load.
    static CreditsManager* instance();

    // The credits popup: filled and opened (the menu screen installs it).
    std::function<void(const Credits&)> showCredits;
    platform::ObjectHandle loadingGo;
    std::string creditsJsonUrl;

    void Awake() override;
    void OnDestroy() override;

    void Load();
    void LoadLocalCredits();
    void ShowCredits(const Credits& credits);
    void ProcessUpdateJson(const std::string& json);
    static bool IsJson(const std::string& json);

    int PendingRequests() const { return pendingRequests; }

private:
    void LoginCoroutine();
    void CheckUpdate();
    void SetLoading(bool shown);

    int pendingRequests = 0;
};

} // namespace morvane
