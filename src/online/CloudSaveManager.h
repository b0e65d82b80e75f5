#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/GameInfo.h"
#include "foundation/records/HighScoreInfo.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/JsonDateTime.h"
#include "platform/JsonRecord.h"
#include "platform/Task.h"

namespace morvane {

// Keeps one copy of the whole saved state in the platform's cloud key-value store, under
// "cloud_save_info_v1": the four saved files and the moment of the upload. The settings
// popup's cloud page builds a record from the local files, reads the cloud copy, and uploads.
// Every outcome is one toast of 2 s.
//
// An upload waits (at most 5 s of real time) for the store's synchronisation, stores the record
// and asks for a synchronisation; it says "saved" only once the store reports that
// synchronisation as successful, and an error otherwise. Uploads are stored in the order they
// were started, so the later of two wins; one overtaken by a later upload is not stored and
// reports the later one's outcome.
class CloudSaveManager : public platform::Component {
public:
    static constexpr const char* CloudSaveKey = "cloud_save_info_v1";
    static constexpr float kToastSeconds = 2.0f;
    static constexpr int kSyncWaits = 5;
    static constexpr double kSyncWaitMilliseconds = 1000.0;
    static constexpr const char* kTimeoutError = "Cloud synchronization timeout.";

    struct CloudSaveInfo {
        std::shared_ptr<AppInfo> appInfo;
        std::shared_ptr<GameInfo> gameInfo;
        std::shared_ptr<GameLogInfo> gameLogInfo;
        std::shared_ptr<HighScoreInfo> highScoreInfo;
        platform::DateTime createdAt{};
        template <class Io> void Members(Io& io) {
            io("appInfo", appInfo);
            io("gameInfo", gameInfo);
            io("gameLogInfo", gameLogInfo);
            io("highScoreInfo", highScoreInfo);
            io("createdAt", createdAt);
        }
    };

    // The last woken instance.
    static CloudSaveManager* Instance();
    // Called after each successful synchronisation (the settings popup refreshes its cloud page).
    static std::function<void()>& OnSynchronized();

    bool isCloudSynchronized = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Never null: a missing file leaves its part null; one that cannot be read or parsed too,
    // named in an error toast.
    CloudSaveInfo CreateCloudSaveInfoFromLocalSavedFiles();
    std::optional<CloudSaveInfo> Read();
    void Save(CloudSaveInfo cloudSaveInfo);
    platform::Task<platform::Unit> WaitForSynchronization();
    static bool IsJsonValid(const std::string& jsonContent);
    void ShowMessage(const std::string& message);

    void OnSynchronizeComplete(bool success);
    void OnSavedDataChange(bool result);
    void OnUserChange(bool result, const std::string& error);

    // Uploads not finished yet (waiting, or stored and waiting for the store's answer).
    int PendingUploads() const { return pendingUploads; }

private:
    struct Upload;
    static void WaitStep(platform::Promise<platform::Unit> promise, platform::Handle<CloudSaveManager> self,
                         int waits);
    void Store(const std::shared_ptr<Upload>& upload);
    void Finish(const std::shared_ptr<Upload>& upload, const std::string& messageKey);
    void ShowKey(const std::string& key);

    std::vector<uint64_t> subscriptions;
    uint64_t uploadsStarted = 0;
    std::shared_ptr<Upload> lastStoredUpload;
    std::vector<std::shared_ptr<Upload>> confirmingUploads; // stored, waiting for the store's answer
    int pendingUploads = 0;
};

} // namespace morvane
