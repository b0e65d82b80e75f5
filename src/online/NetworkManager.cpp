/*
 * Provides the process with one rank server client and keeps its access token. Awake claims the
 * shared slot, reads the server address and installs the instance as the game's rank server;
 * requests are then built by MakeRequest and sent by Send. The token is not cached in memory:
 * GetTokenAsync reads token.json each time, the answer to create-user writes it and a refusal
 * deletes it. SignInRankServer runs CreateUser under a time-out, but neither of their tasks says
 * whether a token was saved, so callers have to ask for the token afterwards.
 */
#include "online/NetworkManager.h"

#include "foundation/core/Debug.h"
#include "foundation/core/EnumNames.h"
#include "foundation/game/GameManager.h"
#include "platform/Json.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"
#include "platform/Text.h"
#include "platform/services/PlatformGameServices.h"
#include "platform/services/Reachability.h"

namespace morvane {

using platform::CancellationToken;
using platform::HttpOutcome;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Promise;
using platform::Task;
using platform::TaskError;
using platform::TaskFailure;
using platform::Unit;

namespace {

// A static inside the function is built on first use, so it is ready even if something asks for it
// during static initialisation.
platform::SingleInstance<NetworkManager>& slot() {
    static platform::SingleInstance<NetworkManager> s;
    return s;
}

// Said once per process: every request would repeat it.
bool& notConfiguredSaid() {
    static bool said = false;
    return said;
}

// Exists for its side effect: initialising it gives the registry a function that resets this
// singleton.
const bool registered =
    platform::Singletons::Register("NetworkManager", [] { NetworkManager::ResetForTests(); });

} // namespace

void NetworkManager::ResetForTests() {
    slot().reset();
    // Cleared too, so that the next instance can log the missing configuration again.
    notConfiguredSaid() = false;
}

// Looks in the slot first, then for an existing object, and creates one only if both fail.
NetworkManager& NetworkManager::Instance() {
    (void)registered;
    if (NetworkManager* stored = slot().get())
        return *stored;
    if (auto* found = platform::Runtime::Instance().findObjectOfType<NetworkManager>(true)) {
        // Claimed here as well as in Awake, so the next call is served from the slot even if this
        // object has not woken yet.
        slot().claimFirst(found);
        return *found;
    }
    auto& made = platform::Object::CreateWith<NetworkManager>("NetworkManager");
    made.object().dontDestroyOnLoad();
    slot().claimFirst(&made);
    return made;
}

void NetworkManager::Awake() {
    // An instance that does not get the slot stops here: it reads no address and does not replace
    // the installed rank server.
    if (!slot().claimFirst(this))
        return;
    object().dontDestroyOnLoad();
    // Taken now, not at the first frame: a submission may come before it.
    std::string base = platform::Settings::Instance().GetOr(platform::Settings::kRankServerUrl);
    // Request paths are appended directly, so the separator has to be part of the base: "api"
    // becomes "api/", and "create-user" then gives "api/create-user".
    if (!base.empty() && base.back() != '/')
        base += '/';
    baseUrl = base;
    if (base.empty()) {
        if (!notConfiguredSaid()) {
            notConfiguredSaid() = true;
            Debug::Log(
                "The rank server is not configured (the setting rank_server_url); the online ranking is "
                "off and runs stay on this machine.");
        }
    } else if (std::string why = platform::Http::refusal(base); !why.empty())
        Debug::LogWarning("The rank server address (rank_server_url) is refused: " + why);
    // Installed even without an address. Callers need no special case, because Send then answers
    // for the server.
    rankServerToken = GameServices::Slots().rankServer.Install(*this);
}

void NetworkManager::OnDestroy() {
    // The service is withdrawn before the slot is released, so the game does not reach this object
    // through it while it goes away.
    rankServerToken.Reset();
    slot().release(this);
}

HttpRequest NetworkManager::MakeRequest(const std::string& method, const std::string& pathOrUrl,
                                        const std::optional<std::string>& bearer, bool jsonType,
                                        std::optional<double> connectTimeout) const {
    HttpRequest request;
    request.method = method;
    // Anything containing "://" is taken as a complete address; the rest is relative to the
    // configured base.
    request.url = pathOrUrl.find("://") != std::string::npos ? pathOrUrl : baseUrl + pathOrUrl;
    if (bearer)
        request.headers.emplace_back("Authorization", "Bearer " + *bearer);
    if (jsonType)
        request.headers.emplace_back("Content-Type", "application/json");
    request.connectTimeout = connectTimeout;
    // Read for every request, unlike the base address, which is fixed in Awake.
    request.caFile = platform::Settings::Instance().GetOr(platform::Settings::kRankServerCaFile);
    return request;
}

// Without a base address a relative path cannot be sent, so an answer is made up on the spot:
// Cancelled if the caller had already given up, else NoAnswer. Complete addresses still go out.
Task<HttpResponse> NetworkManager::Send(HttpRequest request, CancellationToken cancellationToken) {
    if (baseUrl.empty() && request.url.find("://") == std::string::npos) {
        HttpResponse none;
        none.outcome = cancellationToken.isCancelled() ? HttpOutcome::Cancelled : HttpOutcome::NoAnswer;
        return Task<HttpResponse>::FromValue(none);
    }
    return platform::Http::Instance().send(std::move(request), cancellationToken);
}

// ---- the token ----

NetworkManager::TokenFile NetworkManager::ReadTokenFile() {
    TokenFile file;
    platform::IoValue<std::string> text = platform::Storage::Instance().ReadAllText(TOKEN_FILE);
    if (!text) {
        // A missing file returns the TokenFile as constructed; any other read error marks it
        // damaged, which GetTokenAsync reports as a failure.
        if (!text.notFound()) {
            file.state = TokenFile::Damaged;
            file.error = text.error();
        }
        return file;
    }
    platform::json::Result parsed = platform::json::parse(*text);
    if (parsed.isError() || (parsed.hasValue() && !parsed.value().isObject())) {
        file.state = TokenFile::Damaged;
        file.error = parsed.isError() ? "token.json: " + parsed.error() : "token.json holds no object";
        return file;
    }
    const platform::json::Value& token = parsed.value()["token"];
    // A number is taken as its text, as any other text member would be.
    file.token = token.isString() ? token.asString() : token.isNumber() ? token.numberText() : std::string();
    // A token of 42 is read as "42" and counts as present, while null gives an empty string and
    // counts as empty.
    file.state = file.token.empty() ? TokenFile::Empty : TokenFile::Present;
    return file;
}

void NetworkManager::SaveTokenToFile(const std::string& token) {
    platform::json::Value document = platform::json::Value::object();
    document.set("token", token);
    // The mode 0600 lets only the file's owner read and write it, since the token stands for the
    // player's account.
    platform::IoResult written = platform::Storage::Instance().WriteAllText(
        TOKEN_FILE, platform::json::write(document, platform::json::Indented), 0600);
    if (!written)
        Debug::LogError("SaveTokenToFile: token.json could not be written: " + written.error());
}

void NetworkManager::DeleteTokenFromLocal() {
    platform::IoResult deleted = platform::Storage::Instance().Delete(TOKEN_FILE);
    if (!deleted)
        Debug::LogWarning("DeleteTokenFromLocal: " + deleted.error());
}

// The file is read again and compared with the token the refused request carried. If A is refused
// after a new sign-in saved B, B stays.
void NetworkManager::ForgetRefusedToken(const std::string& token, int status) {
    TokenFile file = ReadTokenFile();
    if (file.state != TokenFile::Present || file.token != token)
        return; // a later sign-in already replaced it
    Debug::LogWarning(
        platform::format("The rank server refused the token ({0}); token.json is deleted so that "
                         "the next sign-in fetches a new one.",
                         status));
    DeleteTokenFromLocal();
}

// The returned task is already complete. Having no token, by a missing file or an empty value, is
// a success without a value; only a damaged file is an error.
Task<std::optional<std::string>> NetworkManager::GetTokenAsync() {
    TokenFile file = ReadTokenFile();
    switch (file.state) {
    case TokenFile::Absent:
        Debug::LogWarning("GetTokenAsync: token.json does not exist.");
        return Task<std::optional<std::string>>::FromValue(std::nullopt);
    case TokenFile::Empty:
        Debug::LogWarning("GetTokenAsync: the token is empty.");
        return Task<std::optional<std::string>>::FromValue(std::nullopt);
    case TokenFile::Damaged:
        Debug::LogWarning("GetTokenAsync: " + file.error);
        return Task<std::optional<std::string>>::FromError(TaskError{file.error, TaskFailure::Io});
    case TokenFile::Present:
        break;
    }
    return Task<std::optional<std::string>>::FromValue(file.token);
}

// ---- create-user and the sign-in ----

Task<Unit> NetworkManager::CreateUser(const std::string& platformName, const std::string& platformId,
                                      CancellationToken cancellationToken) {
    // The checks run before anything is sent, and each failure is returned as a finished task, so
    // a refused call leaves pendingSignIns and token.json untouched.
    if (!platform::Reachability::ReachableFor(baseUrl))
        return Task<Unit>::FromError(TaskError{"The internet cannot be reached.", TaskFailure::NoAnswer});
    // "Unknown" is what the platform sign-in records when it has no player: such players
    // would all share one account.
    if (platformId.empty() || platformId == "Unknown")
        return Task<Unit>::FromError(
            TaskError{"The platform id is invalid: " + platformId, TaskFailure::Other});
    if (baseUrl.empty())
        return Task<Unit>::FromError(TaskError{"The rank server is not configured.", TaskFailure::Other});

    platform::json::Value body = platform::json::Value::object();
    body.set("platform", platformName);
    body.set("platform_id", platformId);
    HttpRequest request = MakeRequest("POST", "create-user", std::nullopt, true, kConnectTimeoutSeconds);
    request.body = platform::json::write(body);
    ++pendingSignIns;
    platform::Handle<NetworkManager> self = handle<NetworkManager>();
    // The answer is handled on its own, apart from the task given to the caller. The handle lets
    // it be dropped if the manager is gone by then.
    Send(std::move(request), cancellationToken).then([self](const Task<HttpResponse>& done) {
        if (NetworkManager* manager = self.get()) {
            --manager->pendingSignIns;
            manager->OnCreateUserAnswer(done.value());
        }
    });

    // The caller's task ends after a fixed pause, not with the answer. It can succeed while the
    // request is still out or after it has failed, and a cancellation shows only once the pause is
    // over.
    Promise<Unit> promise;
    platform::delay(kCreateUserPauseMilliseconds)
        .then([promise, cancellationToken](const Task<Unit>&) mutable {
            if (cancellationToken.isCancelled())
                promise.cancel();
            else
                promise.succeed(Unit{});
        });
    return promise.task();
}

// Every early return leaves the stored token as it was; only a successful answer with a usable
// token replaces it.
void NetworkManager::OnCreateUserAnswer(const HttpResponse& response) {
    if (response.outcome == HttpOutcome::Cancelled) {
        Debug::LogWarning("CreateUser: the sign-in timed out before the server answered.");
        return;
    }
    if (!response.answered()) {
        Debug::LogWarning("CreateUser: the server cannot be reached: " + response.errorMessage());
        return;
    }
    if (!response.success()) {
        Debug::LogWarning("CreateUser: " + response.errorMessage());
        return;
    }
    platform::json::Result parsed = platform::json::parse(response.text());
    if (!parsed.hasValue() || !parsed.value().isObject()) {
        Debug::LogWarning("CreateUser: the answer is not a JSON object; nothing is saved.");
        return;
    }
    const platform::json::Value& answer = parsed.value();
    const platform::json::Value& token = answer["token"];
    const platform::json::Value& userId = answer["userId"];
    // The -1 only marks a missing or non-integer user id in the log; the id is not used further.
    Debug::Log(platform::format("CreateUser: {0} (user {1})", answer["message"].asString(),
                                userId.isInt() ? userId.asInt() : -1));
    // A null or empty token would stand for a sign-in that never happened, and the menu signs
    // in again only without token.json.
    if (!token.isString() || token.asString().empty()) {
        Debug::LogWarning("CreateUser: the answer holds no token; nothing is saved.");
        return;
    }
    SaveTokenToFile(token.asString());
}

// The returned task succeeds in every case, with time-outs and errors logged instead of passed on,
// so its end means only that the attempt is over. It depends on the platform sign-in having put
// the player's id on GameManager first.
Task<Unit> NetworkManager::SignInRankServer() {
    const platform::LocalPlayer& player = platform::PlatformGameServices::Instance().GetLocalPlayer();
    if (!player.signedIn) {
        Debug::LogWarning("SignInRankServer: the platform player is not signed in.");
        return Task<Unit>::FromValue(Unit{});
    }
    // Shared so that the continuation can hold the source after this method has returned.
    auto timeout = std::make_shared<platform::CancellationSource>();
    timeout->cancelAfter(kSignInTimeoutSeconds);
    Promise<Unit> promise;
    CreateUser(platform::enumName(GameManager::platform), GameManager::platformId, timeout->token())
        .then([promise, timeout](const Task<Unit>& done) mutable {
            if (done.cancelled())
                Debug::LogWarning("SignInRankServer: timed out.");
            else if (done.failed())
                Debug::LogWarning("SignInRankServer: " + done.error().message);
            // The time-out stays armed: it also ends a create-user request that never answers.
            promise.succeed(Unit{});
        });
    return promise.task();
}

} // namespace morvane
