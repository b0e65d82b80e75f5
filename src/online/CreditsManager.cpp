/*
 * Fetches the contributors list after a sign-in, keeps a local copy of it and hands the list to a
 * display callback. Load() chooses between the server and the local copy; the server path runs
 * from LoginCoroutine() through CheckUpdate() to ProcessUpdateJson(), and a failed credits request
 * falls back to LoadLocalCredits(). Both ways end in ShowCredits() when there is a list to show.
 * The requests are asynchronous, so their callbacks look the manager up again through a handle and
 * stop when it is gone.
 */
#include "online/CreditsManager.h"

#include "foundation/core/Debug.h"
#include "online/ContentServer.h"
#include "platform/Json.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/Storage.h"
#include "platform/services/Reachability.h"

namespace morvane {

using platform::HttpResponse;
using platform::Task;

namespace {

constexpr const char* kWho = "CreditsManager";

platform::Handle<CreditsManager>& newest() {
    static platform::Handle<CreditsManager> handle;
    return handle;
}

} // namespace

CreditsManager* CreditsManager::instance() {
    return newest().get();
}

void CreditsManager::Awake() {
    newest() = handle<CreditsManager>();
}

void CreditsManager::OnDestroy() {
    // An older instance that is destroyed late must not clear the handle of a newer one.
    if (newest().get() == this)
        newest().reset();
}

// Tests the syntax only: a valid JSON text of another shape passes here, and reading it as Credits
// is a separate step.
bool CreditsManager::IsJson(const std::string& json) {
    return !platform::json::parse(json).isError();
}

void CreditsManager::SetLoading(bool shown) {
    if (platform::Object* mark = loadingGo.get())
        mark->setActive(shown);
}

void CreditsManager::Load() {
    const std::string base = ContentServer::BaseUrl();
    // Without an address or a connection, the local copy is shown at once and no loading mark
    // appears.
    if (base.empty() || !platform::Reachability::ReachableFor(base + "/")) {
        LoadLocalCredits();
        return;
    }
    // Must be set before the sign-in starts, because CheckUpdate() sends its request to this
    // address.
    creditsJsonUrl = base + kCreditsPath;
    SetLoading(true);
    // An upper limit for the loading mark: it goes after kLoadingSeconds even if no answer has
    // come by then.
    Invoke(
        [self = handle<CreditsManager>()] {
            if (CreditsManager* manager = self.get())
                manager->SetLoading(false);
        },
        kLoadingSeconds);
    LoginCoroutine();
}

void CreditsManager::LoginCoroutine() {
    ++pendingRequests;
    platform::Handle<CreditsManager> self = handle<CreditsManager>();
    ContentServer::SignIn(kRequestTimeoutSeconds, kWho)
        .then([self](const Task<ContentServer::SignInOutcome>& done) {
            CreditsManager* manager = self.get();
            if (!manager)
                return;
            // Lowered before CheckUpdate() raises it again, so the count goes 1, 0, 1 while the
            // sign-in hands over to the credits request.
            --manager->pendingRequests;
            if (done.value() == ContentServer::SignInOutcome::SignedIn)
                manager->CheckUpdate();
            // The mark goes once the sign-in is answered, whatever the outcome; a credits request
            // just started continues without it.
            manager->SetLoading(false);
        });
}

void CreditsManager::CheckUpdate() {
    ++pendingRequests;
    // Sent without the bearer token, although it is reached only after a successful sign-in.
    platform::HttpRequest request = ContentServer::Get(kCreditsPath, false, kRequestTimeoutSeconds);
    request.url = creditsJsonUrl;
    platform::Handle<CreditsManager> self = handle<CreditsManager>();
    platform::Http::Instance().send(std::move(request)).then([self](const Task<HttpResponse>& done) {
        CreditsManager* manager = self.get();
        if (!manager)
            return;
        --manager->pendingRequests;
        const HttpResponse& response = done.value();
        if (!response.success()) {
            Debug::LogError(std::string(kWho) + ": the credits request failed: " + response.errorMessage());
            return manager->LoadLocalCredits();
        }
        if (!IsJson(response.text())) {
            Debug::LogError(std::string(kWho) + ": the credits answer is not JSON");
            return manager->LoadLocalCredits();
        }
        manager->ProcessUpdateJson(response.text());
    });
}

void CreditsManager::ProcessUpdateJson(const std::string& json) {
    platform::json::ReadResult<Credits> server = platform::json::readText<Credits>(json);
    if (server.isError()) {
        Debug::LogError(std::string(kWho) + ": the credits are not readable: " + server.error());
        return LoadLocalCredits();
    }
    // An empty list returns before the storage is touched, so it cannot replace a good local copy.
    if (!server || server.value().contributors.empty()) {
        Debug::LogWarning(std::string(kWho) + ": the credits list no contributor; nothing is shown");
        return;
    }
    platform::Storage& storage = platform::Storage::Instance();
    if (storage.Exists(kLocalFile)) {
        platform::IoValue<std::string> localText = storage.ReadAllText(kLocalFile);
        // Turns a failed file read into the same error type as a failed parse, so the check below
        // handles both.
        platform::json::ReadResult<Credits> local =
            localText ? platform::json::readText<Credits>(*localText)
                      : platform::json::ReadResult<Credits>::ofError(localText.error());
        if (!local) {
            Debug::LogError(std::string(kWho) + ": the local credits are not readable: " +
                            (local.isError() ? local.error() : std::string("they are empty")));
            return LoadLocalCredits();
        }
        // Compared as integers, because as text "10" would sort before "9".
        std::optional<int32_t> localVersion = platform::parseInt32(local.value().version);
        std::optional<int32_t> serverVersion = platform::parseInt32(server.value().version);
        if (!localVersion || !serverVersion) {
            Debug::LogError(std::string(kWho) + ": a credits version is not a number; nothing is shown");
            return;
        }
        // Only a higher server version rewrites the file: local 3 and server 4 writes, server 3 or
        // 2 does not. The server's list is shown in each of these cases, and a failed write is
        // only logged.
        if (*localVersion < *serverVersion) {
            if (platform::IoResult written = storage.WriteAllText(kLocalFile, json); !written)
                Debug::LogError(std::string(kWho) + ": " + written.error());
        }
    } else if (platform::IoResult written = storage.WriteAllText(kLocalFile, json); !written)
        Debug::LogError(std::string(kWho) + ": " + written.error());
    ShowCredits(server.value());
}

// A missing file or text that is not JSON shows nothing and logs nothing here; JSON that cannot be
// read as Credits is logged. The loading mark is hidden in all cases.
void CreditsManager::LoadLocalCredits() {
    platform::IoValue<std::string> text = platform::Storage::Instance().ReadAllText(kLocalFile);
    if (text && IsJson(*text)) {
        platform::json::ReadResult<Credits> local = platform::json::readText<Credits>(*text);
        if (local)
            ShowCredits(local.value());
        else if (local.isError())
            Debug::LogError(std::string(kWho) + ": the local credits are not readable: " + local.error());
    }
    SetLoading(false);
}

// The callback is optional; without one the list is dropped with a warning, as calling an empty
// std::function would throw.
void CreditsManager::ShowCredits(const Credits& credits) {
    if (showCredits)
        showCredits(credits);
    else
        Debug::LogWarning(std::string(kWho) + ": there is no credits popup to show them");
}

} // namespace morvane
