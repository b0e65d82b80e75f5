/*
 * Runs one update check from start to popup. Start builds the feed address and calls CheckUpdate,
 * which shows the loading mark and fetches the feed; the continuation then either hands the text
 * to ProcessUpdateContent or reports the failure. The checking flag and the loading mark are set
 * together before the request and cleared together after its answer has been handled. Popup and
 * loading mark belong to the title screen and may be missing.
 */
#include "online/UpdateManager.h"

#include <memory>

#include "foundation/core/Debug.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/screen/SystemMessages.h"
#include "platform/Http.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "platform/services/Reachability.h"

namespace morvane {

using platform::HttpOutcome;
using platform::HttpResponse;
using platform::Task;
using platform::TaskError;
using platform::TaskFailure;

namespace {

// The slot is a handle and owns nothing, so it does not keep the component alive.
platform::Handle<UpdateManager>& newest() {
    static platform::Handle<UpdateManager> handle;
    return handle;
}

} // namespace

UpdateManager* UpdateManager::Instance() {
    return newest().get();
}

void UpdateManager::Awake() {
    // The latest component to wake replaces an earlier one as the instance.
    newest() = handle<UpdateManager>();
    if (applicationVersion.empty())
        applicationVersion = platform::version();
}

void UpdateManager::OnDestroy() {
    // Clears the slot only if it still points here; otherwise destroying an older manager would
    // unregister its successor.
    if (newest().get() == this)
        newest().reset();
}

void UpdateManager::Start() {
    // Set before the early return below, or Pending() would stay true when no feed is configured.
    started = true;
    std::string base = platform::Settings::Instance().GetOr(platform::Settings::kUpdateFeedUrl);
    // kFeedPath begins with a slash, so trailing ones are cut to avoid a double slash.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.empty()) {
        Debug::Log("UpdateManager: the update feed is not configured (update_feed_url); no update check.");
        return;
    }
    updateJsonUrl = base + kFeedPath;
    CheckUpdate();
}

void UpdateManager::SetLoading(bool shown) {
    if (platform::Object* mark = loadingGo.get())
        mark->setActive(shown);
}

void UpdateManager::OpenPopup(const std::string& title, const std::string& message, bool showUrl) {
    if (openPopup)
        openPopup(title, message, showUrl);
    else
        Debug::LogWarning("UpdateManager: there is no update popup to open");
}

// Text that is not a number once the dots are out gives 0, and then a feed version above 0 counts
// as newer.
int UpdateManager::ConvertVersionToInt(const std::string& version) {
    std::string digits;
    for (char c : version)
        if (c != '.')
            digits += c;
    return platform::parseInt32(digits).value_or(0);
}

Task<std::string> UpdateManager::FetchUpdateFromServer() {
    // Shared with the continuation, which keeps the source alive until the answer is in and
    // disposes of it there.
    auto timeout = std::make_shared<platform::CancellationSource>();
    timeout->cancelAfter(kTimeoutSeconds);
    platform::HttpRequest request;
    request.url = updateJsonUrl;
    platform::Promise<std::string> promise;
    platform::Http::Instance()
        .send(std::move(request), timeout->token())
        .then([promise, timeout](const Task<HttpResponse>& done) mutable {
            timeout->dispose();
            const HttpResponse& response = done.value();
            // Nothing else here cancels this token, so a cancelled request means the timer ran out
            // and is reported as a time-out too.
            if (response.outcome == HttpOutcome::Cancelled || response.outcome == HttpOutcome::TimedOut)
                return promise.fail(TaskError{"Request timeout", TaskFailure::TimedOut});
            if (!response.success())
                return promise.fail(TaskError{
                    response.errorMessage(),
                    response.answered() ? TaskFailure::HttpStatus : TaskFailure::NoAnswer, response.status});
            promise.succeed(response.text());
        });
    return promise.task();
}

void UpdateManager::CheckUpdate() {
    checking = true;
    SetLoading(true);
    std::function<void(UpdateManager&, const Task<std::string>&)> answered =
        [](UpdateManager& manager, const Task<std::string>& done) {
            if (done.succeeded()) {
                // An empty body from a successful request is passed over without a popup or a log
                // line.
                if (!done.value().empty())
                    manager.ProcessUpdateContent(done.value());
            } else if (done.failed() && done.error().kind == TaskFailure::TimedOut) {
                manager.OpenPopup(kTimeoutTitle, kTimeoutMessage, false);
            } else {
                // A task that neither succeeded nor failed carries no error to read, hence the
                // fixed text.
                const std::string why = done.failed() ? done.error().message : std::string("Request aborted");
                Debug::LogError("UpdateManager: " + why);
                manager.OpenPopup(kErrorTitle, kErrorPrefix + why, false);
            }
            manager.SetLoading(false);
            manager.checking = false;
        };
    FetchUpdateFromServer().then(handle<UpdateManager>(), answered);
}

// The failure text steers the method: each step runs only while it is empty, and the first problem
// found ends up in the log and the toast.
void UpdateManager::ProcessUpdateContent(const std::string& serverContent) {
    std::string failure;
    platform::json::ReadResult<Updates> updates = platform::json::readText<Updates>(serverContent);
    if (!updates)
        failure = updates.isError() ? updates.error() : "the feed is empty";
    int serverVersion = 0;
    if (failure.empty() && !updates.value().version.empty()) {
        // Unlike the running version, the feed's text is parsed as it stands, without taking dots
        // out.
        if (std::optional<int32_t> parsed = platform::parseInt32(updates.value().version))
            serverVersion = *parsed;
        else
            failure = "the version " + updates.value().version + " is not a number";
    }
    if (failure.empty()) {
        // Equal versions end here silently. Running 1.2.3 gives 123: a feed of 123 returns, a feed
        // of 124 goes on to the notes.
        if (ConvertVersionToInt(applicationVersion) >= serverVersion)
            return;
        const std::string& language = LocalizationManager::Instance().GetLanguage();
        const UpdateDetail* detail = nullptr;
        // The first entry for the language wins; later duplicates are ignored.
        for (const UpdateDetail& d : updates.value().updateDetail)
            if (d.language == language) {
                detail = &d;
                break;
            }
        if (!detail)
            failure = "there are no update notes for the language " + language;
        else if (detail->messages.IsNull())
            failure = "the update notes for " + language + " have no messages";
        else
            return ShowUpdateDetail(*detail, true);
    }
    Debug::LogError("UpdateManager: " + failure);
    ShowToast(kProcessFailure + failure, kToastSeconds);
}

void UpdateManager::ShowUpdateDetail(const UpdateDetail& updateDetail, bool showUrl) {
    // When the feed's address is not reachable the notes are dropped without a message.
    if (!platform::Reachability::ReachableFor(updateJsonUrl))
        return;
    std::string message;
    // Callable from outside as well, so the null test is made again; without messages the popup
    // opens with an empty text.
    if (!updateDetail.messages.IsNull())
        for (const std::string& line : updateDetail.messages)
            message += line + "\n";
    OpenPopup(updateDetail.title, message, showUrl);
}

} // namespace morvane
