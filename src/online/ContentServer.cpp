/*
 * Prepares requests to the configured content server, signs in to it and checks names that come
 * from it. SignIn() first asks AccountRefusal() whether the account may be sent, then posts it and
 * stores the answered token in the preferences, where Get() picks it up for requests that want a
 * bearer header. Settings are read anew at each call, so no address or account is cached here.
 */
#include "online/ContentServer.h"

#include "foundation/core/Debug.h"
#include "platform/Json.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

namespace morvane {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::Settings;
using platform::Task;

std::string ContentServer::BaseUrl() {
    // All trailing slashes go, so a path that begins with "/" can be appended directly. A setting
    // made of slashes alone ends up empty and counts as not configured.
    std::string base = Settings::Instance().GetOr(Settings::kContentServerUrl);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

std::string ContentServer::AccountRefusal() {
    const std::string base = BaseUrl();
    if (base.empty())
        return "the content server is not configured (the setting content_server_url)";
    if (std::string why = platform::Http::refusal(base + "/"); !why.empty())
        return "the content server address is refused: " + why;
    return {};
}

std::string ContentServer::StoredToken() {
    return platform::Preferences::Instance().GetString(kJwtPreference);
}

// Only builds the request; the caller sends it. The path must begin with "/", and the token is the
// one stored at the time of this call.
HttpRequest ContentServer::Get(const std::string& path, bool bearer, std::optional<double> totalTimeout) {
    HttpRequest request;
    request.method = "GET";
    request.url = BaseUrl() + path;
    if (bearer)
        request.headers.emplace_back("Authorization", "Bearer " + StoredToken());
    request.totalTimeout = totalTimeout;
    request.caFile = Settings::Instance().GetOr(Settings::kContentServerCaFile);
    return request;
}

Task<ContentServer::SignInOutcome> ContentServer::SignIn(double timeoutSeconds, std::string_view who) {
    // A copy, because the callback uses the name after SignIn() has returned, when the caller's
    // view may no longer be valid.
    const std::string context(who);
    if (std::string why = AccountRefusal(); !why.empty()) {
        Debug::LogWarning(context + ": no sign-in: " + why);
        // A refusal gives an already completed task and sends nothing, so callers handle it like
        // any other outcome.
        return Task<SignInOutcome>::FromValue(SignInOutcome::Failed);
    }
    Settings& settings = Settings::Instance();
    LoginRequest login{settings.GetOr(Settings::kContentAccount), settings.GetOr(Settings::kContentPassword)};
    std::string path = settings.GetOr(Settings::kContentLoginPath, kDefaultLoginPath);
    // A path set as "login" becomes "/login"; without the slash it would run into the host name.
    if (path.empty() || path.front() != '/')
        path.insert(path.begin(), '/');
    HttpRequest request;
    request.method = "POST";
    request.url = BaseUrl() + path;
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = platform::json::write(login);
    request.totalTimeout = timeoutSeconds;
    request.caFile = settings.GetOr(Settings::kContentServerCaFile);

    platform::Promise<SignInOutcome> promise;
    platform::Http::Instance()
        .send(std::move(request))
        .then([promise, context](const Task<HttpResponse>& done) mutable {
            const HttpResponse& response = done.value();
            if (!response.success()) {
                Debug::LogError(context + ": the content server sign-in failed: " + response.errorMessage());
                // Failures are delivered as a successful task with an outcome value, so callers
                // can read done.value() without checking the task's state first.
                return promise.succeed(SignInOutcome::Failed);
            }
            platform::json::ReadResult<LoginResponse> read =
                platform::json::readText<LoginResponse>(response.text());
            if (read.isError() || read.isNull()) {
                Debug::LogError(context + ": the sign-in answer is not a login answer");
                return promise.succeed(SignInOutcome::Unparsable);
            }
            if (read.value().token.empty()) {
                Debug::LogError(context + ": the sign-in answer holds no token");
                return promise.succeed(SignInOutcome::NoToken);
            }
            platform::Preferences& preferences = platform::Preferences::Instance();
            preferences.SetString(kJwtPreference, read.value().token);
            // A failed save to disk is only a warning: the token has been set and the outcome
            // stays SignedIn.
            if (platform::IoResult saved = preferences.Save(); !saved)
                Debug::LogWarning(context + ": the preferences could not be saved: " + saved.error());
            promise.succeed(SignInOutcome::SignedIn);
        });
    return promise.task();
}

std::string ContentServer::ComponentRefusal(std::string_view name) {
    if (name.empty())
        return "it is empty";
    // Only the whole name is compared: ".." is refused, while "a..b" passes.
    if (name == "." || name == "..")
        return "it names a folder above or itself";
    for (char c : name) {
        if (c == '/' || c == '\\')
            return "it holds a path separator";
        if (c == '\0')
            return "it holds a NUL";
        // A percent sign starts an escape in an address, where "%2F" stands for a slash, so it
        // could bring back the separator refused above.
        if (c == '%')
            return "it holds a %";
    }
    return {};
}

std::string ContentServer::Quoted(std::string_view name) {
    return platform::json::write(platform::json::Value(std::string(name)));
}

} // namespace morvane
