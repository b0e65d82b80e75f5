#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane::platform {

// The platform's cloud key-value store. The desktop stand-in is a folder: the setting
// cloud_folder (a path relative to the data folder, or absolute), default "cloud/" in the data
// folder; one file per key, written atomically. Synchronising fails when the folder cannot be
// written. Events arrive on the main thread at a task step, never inside the call that caused
// them.
class CloudStore {
public:
    static constexpr const char* kDefaultFolder = "cloud";
    using SyncHandler = std::function<void(bool success)>;
    using UserChangeHandler = std::function<void(bool result, const std::string& error)>;
    using DataChangeHandler = std::function<void(bool result)>;

    static CloudStore& Instance();
    static void ResetForTests();

    // Asks for a synchronisation; the synchronise-complete event follows at a task step.
    void Synchronize();
    // The text stored under the key, none when absent or unreadable.
    std::optional<std::string> GetString(std::string_view key);
    // Stores the text; false (logged) when it could not be written.
    bool SetString(std::string_view key, std::string_view text);

    uint64_t SubscribeSynchronizeComplete(SyncHandler handler);
    uint64_t SubscribeUserChange(UserChangeHandler handler);
    uint64_t SubscribeSavedDataChange(DataChangeHandler handler);
    void Unsubscribe(uint64_t id);

    // Tests: what the next synchronisations answer (none: whether the folder can be written),
    // and synchronisations that never answer.
    void ScriptSyncAnswer(std::optional<bool> answer) { scripted_ = answer; }
    void ScriptSilentSync(bool silent) { silent_ = silent; }
    int SynchronizeCalls() const { return synchronizeCalls_; }
    void Reset();

private:
    std::optional<std::string> fileOf(std::string_view key) const;

    std::vector<std::pair<uint64_t, SyncHandler>> syncHandlers_;
    std::vector<std::pair<uint64_t, UserChangeHandler>> userHandlers_;
    std::vector<std::pair<uint64_t, DataChangeHandler>> dataHandlers_;
    uint64_t nextId_ = 1;
    std::optional<bool> scripted_;
    bool silent_ = false;
    int synchronizeCalls_ = 0;
};

} // namespace morvane::platform
