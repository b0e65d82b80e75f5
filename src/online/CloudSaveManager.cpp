/*
 * Uploads the local saved state to the cloud store and reads it back, telling the player each
 * result by a toast. Save() numbers an upload and waits for the store to be synchronised, Store()
 * writes it and asks for another synchronisation, and OnSynchronizeComplete() settles it through
 * Finish(). The flag isCloudSynchronized, set by the store's answers, gates both reading and
 * writing. Callbacks and waits hold a handle instead of a raw pointer, so an answer that arrives
 * after the component is gone does nothing to it.
 */
#include "online/CloudSaveManager.h"

#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/screen/SystemMessages.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"
#include "platform/services/CloudStore.h"

namespace morvane {

using platform::CloudStore;
using platform::Task;
using platform::TaskError;
using platform::Unit;

namespace {

platform::Handle<CloudSaveManager>& newest() {
    static platform::Handle<CloudSaveManager> handle;
    return handle;
}

// A local saved file into its part: none when absent, and the file named in `damaged` when it
// cannot be read or parsed.
template <class T> std::shared_ptr<T> readPart(const char* path, std::vector<std::string>& damaged) {
    platform::IoValue<std::string> text = platform::Storage::Instance().ReadAllText(path);
    if (!text) {
        if (!text.notFound()) {
            Debug::LogError(std::string("CloudSaveManager: ") + path + ": " + text.error());
            damaged.emplace_back(path);
        }
        return nullptr;
    }
    // Text that parses without error but holds no value also gives null, and is not counted as
    // damaged.
    platform::json::ReadResult<T> read = T::FromJson(*text);
    if (read.isError()) {
        Debug::LogError(std::string("CloudSaveManager: ") + path + ": " + read.error());
        damaged.emplace_back(path);
        return nullptr;
    }
    return read ? std::make_shared<T>(std::move(read.value())) : nullptr;
}

} // namespace

// One call of Save() on its way to the cloud. It is shared because the waiting callback, the
// confirming list, lastStoredUpload and another upload's followers can hold it at the same time.
struct CloudSaveManager::Upload {
    // Start order, counted from 1; Store() compares it to tell which of two uploads holds the
    // newer state.
    uint64_t sequence = 0;
    CloudSaveInfo info;
    bool done = false;
    // The localization key of the final message, kept so that an older upload arriving after this
    // one is done can report the same.
    std::string outcome;
    std::vector<std::shared_ptr<Upload>> followers; // overtaken by this one: they share its outcome
};

CloudSaveManager* CloudSaveManager::Instance() {
    return newest().get();
}

std::function<void()>& CloudSaveManager::OnSynchronized() {
    static std::function<void()> hook;
    // A static, so that the reset function is registered once, on the first call, and not at each
    // access to the hook.
    static const bool registered =
        platform::Singletons::Register("CloudSaveManager.OnSynchronized", [] { hook = nullptr; });
    (void)registered;
    return hook;
}

void CloudSaveManager::Awake() {
    newest() = handle<CloudSaveManager>();
}

void CloudSaveManager::OnDestroy() {
    // Only the current instance clears the handle; an older one destroyed after a newer one woke
    // must leave the newer one in place.
    if (newest().get() == this)
        newest().reset();
}

void CloudSaveManager::OnEnable() {
    CloudStore& store = CloudStore::Instance();
    platform::Handle<CloudSaveManager> self = handle<CloudSaveManager>();
    subscriptions.push_back(store.SubscribeUserChange([self](bool result, const std::string& error) {
        if (CloudSaveManager* manager = self.get())
            manager->OnUserChange(result, error);
    }));
    subscriptions.push_back(store.SubscribeSavedDataChange([self](bool result) {
        if (CloudSaveManager* manager = self.get())
            manager->OnSavedDataChange(result);
    }));
    subscriptions.push_back(store.SubscribeSynchronizeComplete([self](bool success) {
        if (CloudSaveManager* manager = self.get())
            manager->OnSynchronizeComplete(success);
    }));
    // Asked for after the three subscriptions, so that the answer to this first synchronisation
    // finds its listener.
    store.Synchronize();
}

void CloudSaveManager::OnDisable() {
    for (uint64_t id : subscriptions)
        CloudStore::Instance().Unsubscribe(id);
    // Emptied so that a later OnEnable() starts a new list and the next OnDisable() does not
    // unsubscribe the old ids again.
    subscriptions.clear();
}

void CloudSaveManager::ShowMessage(const std::string& message) {
    ShowToast(message, kToastSeconds);
}

void CloudSaveManager::ShowKey(const std::string& key) {
    ShowMessage(LocalizationManager::Instance().GetLocalizedText(key));
}

void CloudSaveManager::OnSynchronizeComplete(bool success) {
    std::vector<std::shared_ptr<Upload>> confirmed;
    // Takes the whole list first: one answer settles every upload stored so far, and an upload
    // stored while these are being finished goes into the emptied list for the next answer.
    confirmed.swap(confirmingUploads);
    if (!success) {
        isCloudSynchronized = false;
        // With uploads waiting, Finish() shows the failure for each of them; this toast covers a
        // synchronisation that no upload was waiting for.
        if (confirmed.empty())
            ShowKey("menu_scene_sync_failed_check_network");
        for (const auto& upload : confirmed)
            Finish(upload, "menu_scene_sync_failed_check_network");
        return;
    }
    isCloudSynchronized = true;
    for (const auto& upload : confirmed)
        Finish(upload, "menu_scene_data_saved_to_cloud");
    // Runs after the uploads are finished, so the hook already sees PendingUploads() lowered.
    if (auto& refresh = OnSynchronized())
        refresh();
}

void CloudSaveManager::OnSavedDataChange(bool result) {
    Debug::Log(std::string("CloudSaveManager: the saved data changed: ") + (result ? "True" : "False"));
}

void CloudSaveManager::OnUserChange(bool result, const std::string& error) {
    Debug::Log(std::string("CloudSaveManager: the user changed: ") + (result ? "True" : "False") + " " +
               error);
}

// The four files are read independently: a damaged one leaves its own part null and the others are
// still loaded. One toast names all the damaged files, separated by commas.
CloudSaveManager::CloudSaveInfo CloudSaveManager::CreateCloudSaveInfoFromLocalSavedFiles() {
    CloudSaveInfo info;
    std::vector<std::string> damaged;
    info.appInfo = readPart<AppInfo>(GameConstants::APP_INFO_PATH, damaged);
    info.gameInfo = readPart<GameInfo>(GameConstants::GAME_INFO_PATH, damaged);
    info.gameLogInfo = readPart<GameLogInfo>(GameConstants::GAME_LOG_PATH, damaged);
    info.highScoreInfo = readPart<HighScoreInfo>(GameConstants::HIGHSCORE_INFO_PATH, damaged);
    if (!damaged.empty()) {
        std::string names;
        for (const std::string& name : damaged)
            names += (names.empty() ? "" : ", ") + name;
        ShowMessage(LocalizationManager::Instance().GetLocalizedText("menu_scene_error_loading_data") + " (" +
                    names + ")");
    }
    return info;
}

// Unlike Save(), this does not wait: before a successful synchronisation it says so and returns
// nothing. Missing or empty text, unreadable text and a record without a value each have their own
// message, and only a full record is returned.
std::optional<CloudSaveManager::CloudSaveInfo> CloudSaveManager::Read() {
    if (!isCloudSynchronized) {
        ShowKey("menu_scene_syncing_in_progress");
        return std::nullopt;
    }
    std::optional<std::string> text = CloudStore::Instance().GetString(CloudSaveKey);
    if (!text || text->empty()) {
        ShowKey("menu_scene_data_not_found_in_cloud");
        return std::nullopt;
    }
    platform::json::ReadResult<CloudSaveInfo> read = platform::json::readText<CloudSaveInfo>(*text);
    if (read.isError()) {
        Debug::LogError("CloudSaveManager: the cloud record cannot be read: " + read.error());
        ShowKey("menu_scene_error_loading_data");
        return std::nullopt;
    }
    if (!read) {
        ShowKey("menu_scene_no_cloud_data");
        return std::nullopt;
    }
    ShowKey("menu_scene_data_loaded_successfully");
    return std::move(read.value());
}

// Checks that the text can be read as a CloudSaveInfo, not just that it is JSON. A text that reads
// as null counts as valid, since only an error is refused.
bool CloudSaveManager::IsJsonValid(const std::string& jsonContent) {
    return !platform::json::readText<CloudSaveInfo>(jsonContent).isError();
}

// One wait of a second; the flag is looked at after each of the first four, the fifth ends it.
void CloudSaveManager::WaitStep(platform::Promise<Unit> promise, platform::Handle<CloudSaveManager> self,
                                int waits) {
    platform::delay(kSyncWaitMilliseconds).then([promise, self, waits](const Task<Unit>&) mutable {
        CloudSaveManager* manager = self.get();
        if (!manager)
            return promise.cancel();
        // `waits` counts the seconds already spent before this one, from 0 to 4. A flag set after
        // 2.5 s is seen at the third look, at 3 s; at waits = 4 the sum is 5 and the promise fails
        // before the flag is looked at.
        if (waits + 1 >= kSyncWaits)
            return promise.fail(TaskError{kTimeoutError, platform::TaskFailure::TimedOut});
        if (manager->isCloudSynchronized)
            return promise.succeed(Unit{});
        WaitStep(promise, self, waits + 1);
    });
}

Task<Unit> CloudSaveManager::WaitForSynchronization() {
    if (isCloudSynchronized)
        return Task<Unit>::FromValue(Unit{});
    platform::Promise<Unit> promise;
    WaitStep(promise, handle<CloudSaveManager>(), 0);
    return promise.task();
}

void CloudSaveManager::Save(CloudSaveInfo cloudSaveInfo) {
    auto upload = std::make_shared<Upload>();
    // Numbered at the call, before any waiting, so the order is that of the Save() calls and not
    // that of the moments when their waits end.
    upload->sequence = ++uploadsStarted;
    upload->info = std::move(cloudSaveInfo);
    ++pendingUploads;
    std::function<void(CloudSaveManager&, const Task<Unit>&)> stored = [upload](CloudSaveManager& manager,
                                                                                const Task<Unit>& done) {
        if (done.succeeded())
            manager.Store(upload);
        else
            manager.Finish(upload, "menu_scene_sync_timeout");
    };
    WaitForSynchronization().then(handle<CloudSaveManager>(), stored);
}

void CloudSaveManager::Store(const std::shared_ptr<Upload>& upload) {
    // Waits can end out of order. Upload 1 starts unsynchronised and looks again after 1 s; if the
    // store synchronises at 0.5 s and upload 2 starts at 0.6 s, upload 2 need not wait and is
    // stored first. Upload 1 then finds 2 > 1 and must not overwrite it.
    if (lastStoredUpload && lastStoredUpload->sequence > upload->sequence) {
        // A later upload is already stored: this one's state is older and is not written.
        if (lastStoredUpload->done)
            Finish(upload, lastStoredUpload->outcome);
        else
            lastStoredUpload->followers.push_back(upload);
        return;
    }
    // Stamped at the moment of writing, so the time spent waiting for the store is included.
    upload->info.createdAt = platform::DateTime::UtcNow();
    const std::string text = platform::json::write(upload->info);
    // Reads the text back before SetString, so that a record that could not be loaded again never
    // replaces the cloud copy.
    if (!IsJsonValid(text))
        return Finish(upload, "menu_scene_invalid_json_format");
    if (!CloudStore::Instance().SetString(CloudSaveKey, text))
        return Finish(upload, "menu_scene_sync_failed_check_network");
    lastStoredUpload = upload;
    // Listed before Synchronize() is called, so that even an answer given during that call finds
    // the upload.
    confirmingUploads.push_back(upload);
    CloudStore::Instance().Synchronize();
}

void CloudSaveManager::Finish(const std::shared_ptr<Upload>& upload, const std::string& messageKey) {
    // An upload is finished once; a second call would lower pendingUploads again and repeat the
    // toast.
    if (upload->done)
        return;
    upload->done = true;
    upload->outcome = messageKey;
    --pendingUploads;
    ShowKey(messageKey);
    std::vector<std::shared_ptr<Upload>> followers;
    // Followers are detached first, then finished with the same key. Each goes through Finish()
    // itself, so each lowers the count, shows its toast and passes the outcome on to its own
    // followers.
    followers.swap(upload->followers);
    for (const auto& follower : followers)
        Finish(follower, messageKey);
}

} // namespace morvane
