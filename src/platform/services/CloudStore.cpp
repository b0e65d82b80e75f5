/*
 * Keeps each key as one file in a cloud folder and tells subscribed handlers how things went.
 * Reading and writing both go through fileOf, which checks the key and looks the folder up in the
 * settings each time, so a changed setting applies from the next call. Synchronize moves no data:
 * it only finds out whether the folder can be written, or takes the scripted answer. Results are
 * fixed during the call, but the handler lists are read when the delay(0) task runs.
 */
#include "platform/services/CloudStore.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/ProcessInstance.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/Task.h"

namespace morvane::platform {

namespace fs = std::filesystem;

namespace {

// Keys become file names: only a plain name is taken.
bool isPlainKey(std::string_view key) {
    // The dot is an allowed character, so these two names need their own test. "save.v2" passes;
    // "a/b" fails on the slash, which keeps a key from naming another folder.
    if (key.empty() || key == "." || key == "..")
        return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

fs::path cloudFolder() {
    const std::string setting = Settings::Instance().GetOr(Settings::kCloudFolder);
    if (!setting.empty() && fs::path(setting).is_absolute())
        return fs::path(setting);
    // An absolute setting was used as it stands above; a relative or empty one goes through
    // Storage. An empty path tells the callers that there is no folder.
    IoValue<fs::path> resolved =
        Storage::Instance().Resolve(setting.empty() ? CloudStore::kDefaultFolder : setting);
    return resolved ? *resolved : fs::path();
}

template <class List> void removeFrom(List& list, uint64_t id) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == id) {
            // Erasing invalidates the iterator, so the loop must end here. Ids are unique, so
            // there is no second match to look for.
            list.erase(it);
            return;
        }
}

} // namespace

CloudStore& CloudStore::Instance() {
    return ProcessInstance<CloudStore>::Get("CloudStore");
}

void CloudStore::ResetForTests() {
    if (CloudStore* live = ProcessInstance<CloudStore>::Peek())
        live->Reset();
}

// nextId_ keeps counting through a reset, so an id handed out earlier cannot remove a handler
// subscribed afterwards.
void CloudStore::Reset() {
    syncHandlers_.clear();
    userHandlers_.clear();
    dataHandlers_.clear();
    scripted_.reset();
    silent_ = false;
    synchronizeCalls_ = 0;
}

std::optional<std::string> CloudStore::fileOf(std::string_view key) const {
    if (!isPlainKey(key)) {
        Log::Write(LogLevel::Warning, "Cloud store: the key is not a plain name: " + std::string(key));
        return std::nullopt;
    }
    const fs::path folder = cloudFolder();
    if (folder.empty())
        return std::nullopt;
    return (folder / std::string(key)).string();
}

void CloudStore::Synchronize() {
    ++synchronizeCalls_;
    if (silent_)
        return;
    bool success = false;
    if (scripted_)
        success = *scripted_;
    else {
        const fs::path folder = cloudFolder();
        std::error_code ec;
        if (!folder.empty())
            fs::create_directories(folder, ec);
        // A folder that already exists leaves ec clear, so the write permission is tested
        // separately.
        success = !folder.empty() && !ec && ::access(folder.c_str(), W_OK) == 0;
        if (!success)
            Log::Write(LogLevel::Warning,
                       "Cloud store: the folder " + folder.string() + " cannot be written");
    }
    delay(0).then([this, success](const Task<Unit>&) {
        // Looping over a copy lets a handler subscribe or unsubscribe without breaking the
        // iteration; such changes count from the next event.
        auto handlers = syncHandlers_;
        for (auto& [id, handler] : handlers)
            handler(success);
    });
}

std::optional<std::string> CloudStore::GetString(std::string_view key) {
    std::optional<std::string> file = fileOf(key);
    if (!file)
        return std::nullopt;
    IoValue<std::string> text = Storage::ReadFile(*file);
    if (!text) {
        if (!text.notFound())
            Log::Write(LogLevel::Warning, "Cloud store: " + text.error());
        return std::nullopt;
    }
    return *text;
}

bool CloudStore::SetString(std::string_view key, std::string_view text) {
    std::optional<std::string> file = fileOf(key);
    if (!file)
        return false;
    // Passing ec keeps a failure here from throwing; the answer to the caller comes from the write
    // below.
    std::error_code ec;
    fs::create_directories(fs::path(*file).parent_path(), ec);
    IoResult written = Storage::WriteFileAtomically(*file, text, 0600);
    if (!written) {
        Log::Write(LogLevel::Warning, "Cloud store: " + written.error());
        return false;
    }
    delay(0).then([this](const Task<Unit>&) {
        auto handlers = dataHandlers_;
        for (auto& [id, handler] : handlers)
            handler(true);
    });
    return true;
}

uint64_t CloudStore::SubscribeSynchronizeComplete(SyncHandler handler) {
    syncHandlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

uint64_t CloudStore::SubscribeUserChange(UserChangeHandler handler) {
    userHandlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

uint64_t CloudStore::SubscribeSavedDataChange(DataChangeHandler handler) {
    dataHandlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void CloudStore::Unsubscribe(uint64_t id) {
    // The three lists share one id counter, so at most one of these calls finds the id and the
    // others do nothing.
    removeFrom(syncHandlers_, id);
    removeFrom(userHandlers_, id);
    removeFrom(dataHandlers_, id);
}

} // namespace morvane::platform
