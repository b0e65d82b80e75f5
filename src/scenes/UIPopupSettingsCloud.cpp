// The cloud page of the settings popup: the two summaries, upload, and the download that
// backs up and replaces the local files.
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/VersionComparer.h"
#include "foundation/screen/SystemMessages.h"
#include "platform/Object.h"
#include "platform/SavedFile.h"
#include "platform/Text.h"
#include "platform/Version.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "scenes/MenuMain.h"
#include "scenes/UIPopupSettings.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {

using platform::IoResult;
using platform::Storage;

namespace {

// Looks up the text under the key, fills in up to two values and ends it with a newline, so that
// the summaries can be built by plain concatenation. A value left out goes in as a default
// FormatArg.
std::string line(const std::string& key, const platform::FormatArg& a = {},
                 const platform::FormatArg& b = {}) {
    return platform::formatArgs(Localized(key), {a, b}) + "\n";
}

// The version comes out of a save, so it is escaped: a "<" in it must not act as a tag in labels
// that carry tags of their own, such as the green date. A missing version gives an empty text.
std::string versionText(const std::optional<std::string>& version) {
    return platform::escapeRichText(version.value_or(""));
}

// While alive, saved files are written within the call, so that each write's outcome is known
// before the next file is touched; what was queued before lands first.
class SynchronousWrites {
public:
    // Remembers the mode it found. If write-behind was already off, neither end of the guard
    // changes anything, so an inner guard cannot switch it on while an outer one still needs it
    // off.
    SynchronousWrites() : wasBehind(Storage::Instance().WriteBehind()) {
        if (wasBehind)
            Storage::Instance().SetWriteBehind(false);
    }
    // Runs on the early return after a failed write as well, so write-behind comes back on
    // whichever way the block is left.
    ~SynchronousWrites() {
        if (wasBehind)
            Storage::Instance().SetWriteBehind(true);
    }
    // Not copyable: the copy's destructor would switch write-behind on again while the original
    // still counts on it being off.
    SynchronousWrites(const SynchronousWrites&) = delete;
    SynchronousWrites& operator=(const SynchronousWrites&) = delete;

private:
    bool wasBehind;
};

// A file the download replaced, and where its old text was kept ("" when there was none).
struct Replaced {
    std::string path;
    // Decides how putBack undoes the write: empty means that the file is deleted, otherwise this
    // copy goes back over it.
    std::string backup;
};

// Puts the replaced files back as they were, the last one first.
void putBack(const std::vector<Replaced>& replaced) {
    Storage& storage = Storage::Instance();
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
        // A file without a backup did not exist before the download, so undoing it means deleting
        // it. The copy back must overwrite, because the downloaded text now stands at that path.
        const IoResult restored =
            it->backup.empty() ? storage.Delete(it->path) : storage.Copy(it->backup, it->path, true);
        if (!restored)
            Debug::LogError("Could not put back " + it->path + ": " + restored.error());
    }
}

} // namespace

// ---- pages --------------------------------------------------------------------------------

void UIPopupSettings::OnClickCloudService() {
    // Slides the settings page out to -kPageX and the cloud page in to 0. The summaries are read
    // once the slide has ended.
    MovePages(-kPageX, 0.0f, true);
}

void UIPopupSettings::OnClickBackToSettings() {
    MovePages(0.0f, kPageX, false);
}

// Moves both pages at once. The refresh hangs on the cloud page's tween, so without that page
// there is no refresh either.
void UIPopupSettings::MovePages(float settingsX, float cloudX, bool refreshWhenDone) {
    auto move = [](const platform::ObjectHandle& page, float x) -> platform::Tween {
        // A page that is gone, or that has no RectTransform, yields an empty tween, which the
        // check before onComplete relies on.
        platform::Object* o = page.get();
        platform::RectTransform* rect = o ? o->getComponent<platform::RectTransform>() : nullptr;
        if (!rect)
            return {};
        // A slide still under way is stopped first. Otherwise, when the player turns back halfway,
        // two tweens would pull the same x towards different ends.
        platform::tween::killTweensOf(*o);
        platform::Tween t = platform::tween::anchorPosX(*rect, x, kPageSeconds);
        // Unscaled time lets the pages slide even while game time is slowed or stopped.
        t.ease(platform::Ease::OutQuad).unscaled();
        return t;
    };
    move(mainGo1, settingsX);
    platform::Tween cloud = move(mainGo2, cloudX);
    // The popup can be closed before the slide ends, so the callback holds a handle and does
    // nothing once the popup is gone.
    if (refreshWhenDone && !cloud.empty())
        cloud.onComplete([self = handle<UIPopupSettings>()] {
            self.with([](UIPopupSettings& popup) { popup.UpdateCloudSaveUI(); });
        });
}

// ---- summaries ----------------------------------------------------------------------------

void UIPopupSettings::UpdateCloudSaveUI() {
    // Besides the labels, this fills the two copies that the buttons use later: OnClickDownload
    // applies cloudSaveInfo1 and OnClickUpload sends cloudSaveInfo2. Both therefore act on what
    // was read at the last refresh. Without a manager both stay empty and the labels show their
    // no-data texts.
    CloudSaveManager* manager = CloudSaveManager::Instance();
    cloudSaveInfo1 = manager ? manager->Read() : std::nullopt;
    cloudSaveInfo2.reset();
    if (manager)
        cloudSaveInfo2 = manager->CreateCloudSaveInfoFromLocalSavedFiles();
    SetText(cloudInfoText, CloudSummary(cloudSaveInfo1));
    SetText(localInfoText, LocalSummary(cloudSaveInfo2));
    Debug::Log(std::string("UIPopupSettings.UpdateCloudSaveUI: cloud ") + (cloudSaveInfo1 ? "read" : "none"));
}

std::string UIPopupSettings::CloudSummary(const std::optional<CloudSaveInfo>& cloud) {
    if (!cloud)
        return Localized("menu_scene_cloud_empty_data");
    // The time is turned into the player's local time before it is formatted.
    const std::string savedAt =
        "<color=green>" + cloud->createdAt.ToLocalTime().ToString("yyyy-MM-dd HH:mm:ss") + "</color>";
    return line("menu_scene_cloud_saved_at", savedAt) + PartLines(*cloud);
}

std::string UIPopupSettings::LocalSummary(const std::optional<CloudSaveInfo>& local) {
    return local ? PartLines(*local) : std::string(kNoLocalData);
}

// Writes one block of lines for each part that is present and skips the absent ones. Both
// summaries go through here, so the cloud and local texts can be compared line by line.
std::string UIPopupSettings::PartLines(const CloudSaveInfo& info) {
    std::string out;
    if (info.appInfo)
        out += line("menu_scene_cloud_app_info_version", versionText(info.appInfo->version));
    if (const GameInfo* game = info.gameInfo.get()) {
        int count = 0;
        std::string classes;
        // Null entries are neither listed nor counted. The class lines are collected aside because
        // the count has to be known before the line above them can be written: with three entries,
        // one of them null, the count reads 2 and two class lines follow.
        for (const auto& unlocked : game->unlockedClassInfos) {
            if (!unlocked)
                continue;
            ++count;
            // The text key is built from the enum's number, so class type 3 is looked up as
            // "class_type_3". Renumbering the enum would show wrong names.
            classes += platform::format("┗ {0}, Lv. {1}\n",
                                        Localized("class_type_" + std::to_string(int(unlocked->classType))),
                                        unlocked->level);
        }
        out += line("menu_scene_cloud_unlocked_class_info_count", count) + classes;
        out += line("menu_scene_cloud_game_info_version", versionText(game->version));
        if (const DungeonInfo* run = game->dungeonInfo.get()) {
            // A run can be there without characterInfo; the difficulty is then left empty and the
            // turn count is still shown.
            const std::string difficulty =
                game->characterInfo ? platform::enumName(game->characterInfo->difficulty) : std::string();
            out += "┗ " + line("menu_scene_cloud_exists_dungeon", difficulty, run->turnCount);
        } else {
            out += "┗ " + line("menu_scene_cloud_exists_not_dungeon");
        }
    }
    if (info.gameLogInfo)
        out += line("menu_scene_cloud_exists_game_log", info.gameLogInfo->version);
    if (info.highScoreInfo)
        out += line("menu_scene_cloud_exists_high_score_info", versionText(info.highScoreInfo->version));
    return out;
}

// ---- upload and download ------------------------------------------------------------------

void UIPopupSettings::OnClickUpload() {
    ISystemMessageDialog* dialog = SystemMessages::Dialog().Get();
    if (!dialog)
        return;
    dialog->Open(
        Localized("menu_scene_cloud_upload_messsage"), Localized("menu_scene_cloud_btn_upload"),
        Localized("menu_scene_cloud_btn_cancle"),
        [self = handle<UIPopupSettings>()] {
            // The dialog can outlive the popup, so the answer goes through a handle. What is sent
            // is the local copy held at the moment of confirming; if there is none, confirming
            // does nothing.
            self.with([](UIPopupSettings& popup) {
                CloudSaveManager* manager = CloudSaveManager::Instance();
                if (popup.cloudSaveInfo2 && manager)
                    manager->Save(*popup.cloudSaveInfo2);
            });
        },
        nullptr, -1.0f);
}

void UIPopupSettings::OnClickDownload() {
    ISystemMessageDialog* dialog = SystemMessages::Dialog().Get();
    if (!dialog)
        return;
    dialog->Open(
        Localized("menu_scene_cloud_download_messsage"), Localized("menu_scene_cloud_btn_download"),
        Localized("menu_scene_cloud_btn_cancle"),
        [self = handle<UIPopupSettings>()] {
            self.with([](UIPopupSettings& popup) {
                // With no cloud copy read, confirming changes nothing on disk.
                if (popup.cloudSaveInfo1)
                    popup.ApplyCloudDataToLocalAndLoadScene(*popup.cloudSaveInfo1);
            });
        },
        nullptr, -1.0f);
    Debug::Log("UIPopupSettings: asking before the download");
}

// Gives the reason as words that fit inside the toast's sentence, or an empty text when the copy
// may be applied. A part that is absent is not checked, so it is no ground for refusal.
std::string UIPopupSettings::RefusalOf(const CloudSaveInfo& info) {
    // The start-up check treats a newer, missing or malformed version as a new player and
    // clears the restored state, so such a copy is not written at all.
    if (info.appInfo) {
        const std::optional<std::string>& version = info.appInfo->version;
        // Both a missing version and one that cannot be compared end up as nullopt and share one
        // refusal. An equal or older version gives zero or less and passes.
        const std::optional<int> compared =
            version ? VersionComparer::TryCompareVersions(*version, platform::version()) : std::nullopt;
        if (!compared)
            return "its app_info.json holds no version";
        if (*compared > 0)
            return "it comes from a newer version of the game (" + *version + ")";
    }
    if (const GameInfo* game = info.gameInfo.get()) {
        // This check is looser than the one for the app info: a missing or unreadable version
        // passes here, and a newer one is refused.
        if (game->version)
            if (const auto compared =
                    VersionComparer::TryCompareVersions(*game->version, platform::version());
                compared && *compared > 0)
                return "it comes from a newer version of the game (" + *game->version + ")";
        if (const DungeonInfo* run = game->dungeonInfo.get(); run && !run->boardInfos.IsNull()) {
            const auto& rows = run->boardInfos;
            // A null board or one without rows passes. Otherwise the number of rows and the length
            // of each row must equal kBoardSize: six rows of which one has five cells are refused.
            bool full = rows.empty() || rows.size() == size_t(MenuMain::kBoardSize);
            for (const auto& row : rows)
                full = full && row.size() == size_t(MenuMain::kBoardSize);
            if (!full)
                return "its saved board is not 6 x 6";
        }
    }
    return "";
}

// Checks the copy, turns its parts into text, then backs up and replaces the files one by one.
// True means that every part was written and the title scene was asked for; on false the player
// has been shown a toast with the reason.
bool UIPopupSettings::ApplyCloudDataToLocalAndLoadScene(const CloudSaveInfo& cloudSaveInfo) {
    if (const std::string refusal = RefusalOf(cloudSaveInfo); !refusal.empty()) {
        Debug::LogWarning("The cloud copy was refused: " + refusal);
        ShowToast("The cloud copy was not applied: " + refusal + ".", kToastSeconds);
        return false;
    }
    // The texts are ready before the first file is touched. A part that the cloud copy lacks gets
    // no entry, so its local file stays as it is.
    std::vector<std::pair<const char*, std::string>> files;
    if (cloudSaveInfo.appInfo)
        files.emplace_back(GameConstants::APP_INFO_PATH, cloudSaveInfo.appInfo->ToJson());
    if (cloudSaveInfo.gameInfo)
        files.emplace_back(GameConstants::GAME_INFO_PATH, cloudSaveInfo.gameInfo->ToJson());
    if (cloudSaveInfo.gameLogInfo)
        files.emplace_back(GameConstants::GAME_LOG_PATH, cloudSaveInfo.gameLogInfo->ToJson());
    if (cloudSaveInfo.highScoreInfo)
        files.emplace_back(GameConstants::HIGHSCORE_INFO_PATH, cloudSaveInfo.highScoreInfo->ToJson());
    {
        // The guard spans the writes and also putBack, so that restoring is done within the call
        // too. Its block closes before the title scene is loaded.
        const SynchronousWrites synchronous;
        std::vector<Replaced> replaced;
        for (const auto& [path, text] : files) {
            std::string backup;
            const IoResult saved = BackupAndSaveFileAsync(path, text, backup);
            if (!saved) {
                // Half a restored state is worse than none: the local files go back as they were.
                putBack(replaced);
                ShowToast(std::string("The cloud copy could not be applied (") + path + ": " + saved.error() +
                              "); the local files were kept.",
                          kToastSeconds);
                return false;
            }
            // Recorded after the write succeeded, so putBack deals with files that were really
            // replaced. If the third file fails, the second is restored and then the first.
            replaced.push_back({path, backup});
        }
    }
    Debug::Log("UIPopupSettings: the cloud copy's parts written: " + std::to_string(files.size()) +
               "; the title opens");
    SceneTransitionManager::Instance().LoadScene(kTitleScene, true, nullptr, true);
    return true;
}

// Despite its name it hands back a result, not a task; the caller's SynchronousWrites is what
// makes that result the outcome of the write itself. "backup" receives the path of the kept copy
// and stays empty when there was no old file or copying it failed.
IoResult UIPopupSettings::BackupAndSaveFileAsync(const std::string& filePath, const std::string& data,
                                                 std::string& backup) {
    Storage& storage = Storage::Instance();
    backup.clear();
    IoResult result = IoResult::Ok();
    if (storage.Exists(filePath)) {
        backup = GenerateBackupFilePath(filePath);
        // Passes false where putBack passes true: a backup that already exists is not to be
        // overwritten.
        result = storage.Copy(filePath, backup, false);
        if (!result)
            backup.clear();
    }
    // The new text is written only after the old one was kept, or when there was nothing to keep.
    // A failed backup thus leaves the local file untouched.
    if (result)
        result = SaveToFileAsync(filePath, data);
    if (!result)
        Debug::LogError("Error backing up or saving file: " + filePath + ". Exception: " + result.error());
    return result;
}

// Backups go into a BACKUP_FOLDER next to the file itself, which is created on first use.
// SavedFile chooses the name within it.
std::string UIPopupSettings::GenerateBackupFilePath(const std::string& filePath) {
    const std::string folder =
        platform::path::combine(platform::path::directoryName(filePath), GameConstants::BACKUP_FOLDER);
    if (!Storage::Instance().DirectoryExists(folder))
        (void)Storage::Instance().CreateDirectory(folder); // a failure shows in the copy
    return platform::SavedFile::BackupName(filePath, folder);
}

IoResult UIPopupSettings::SaveToFileAsync(const std::string& filePath, const std::string& jsonContent) {
    return platform::SavedFile::Write(filePath, jsonContent);
}

} // namespace morvane
