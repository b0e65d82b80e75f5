// The menu's online, link and export actions.
#include <string>

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/RunEnums.h"
#include "foundation/device/EmailSender.h"
#include "foundation/game/GameManager.h"
#include "foundation/screen/SystemMessages.h"
#include "online/CreditsManager.h"
#include "online/FetchedRankings.h"
#include "online/NetworkManager.h"
#include "platform/Cipher.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/Text.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PlatformGameServices.h"
#include "platform/ui/RichText.h"
#include "scenes/MenuMain.h"
#include "scenes/UIPopupCredit.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {

using platform::Task;

namespace {

constexpr const char* kGlobalRankError = "system_message_error_fetching_global_rank";
constexpr const char* kProductName = "Morvane";
constexpr const char* kStoryPagePath = "/html/prologue.html";

// Opens the address kept in a setting with the suffix joined on as it stands, so the suffix brings
// its own leading slash. An empty setting shows a toast that names the missing link and opens
// nothing.
void openLinkSetting(const char* setting, const std::string& suffix, const char* what) {
    const std::string base = platform::Settings::Instance().GetOr(setting);
    if (base.empty()) {
        ShowToast(std::string("The ") + what + " is not configured.", MenuMain::kToastSeconds);
        return;
    }
    platform::LinkOpener::Instance().Open(base + suffix);
}

} // namespace

// ---- global rank and statistics -------------------------------------------------------------

platform::Task<ScoreFetchResult> MenuMain::FetchGlobalRankDataAsync(eDifficulty difficulty) {
    // The request is wrapped in a promise of its own, so that whatever went wrong, the caller gets
    // one localized error. A request that succeeds passes its result on unchanged, even when the
    // Status inside is not Success; OnClickGlobalRank checks that later.
    platform::Promise<ScoreFetchResult> promise;
    NetworkManager::Instance()
        .GetTopScores(int(difficulty), 100)
        .then([promise](const Task<ScoreFetchResult>& done) mutable {
            if (done.succeeded())
                promise.succeed(done.value());
            else
                promise.fail(platform::TaskError{Localized(kGlobalRankError), platform::TaskFailure::Other});
        });
    return promise.task();
}

void MenuMain::HandleScoreFetchError(ScoreFetchStatus status) {
    // Statuses without a case of their own keep this general message.
    const char* key = kGlobalRankError;
    switch (status) {
    case ScoreFetchStatus::ServerError:
        key = "system_message_unable_to_connect_server";
        break;
    case ScoreFetchStatus::NoScores:
        key = "system_message_no_scores_registered";
        break;
    case ScoreFetchStatus::InvalidToken:
        key = "system_message_invalid_token";
        break;
    case ScoreFetchStatus::TokenFileNotFound:
        key = "settings_not_found_token_file";
        break;
    default:
        break;
    }
    ShowToast(Localized(key), kToastSeconds);
}

void MenuMain::OnClickGlobalRank() {
    // One fetch at a time: a second click while one waits would load the screen twice.
    if (busy)
        return;
    // Three requests run one after another: the top 100 scores, the player's own rank, the current
    // season. Each starts only when the one before succeeded, and busy stays set across the whole
    // chain. A path that ends without a scene change has to clear both busy and the loading mark,
    // or the rank and statistics buttons stay dead.
    busy = true;
    ShowLoading(true);
    // Each answer reaches the menu only while it is still up.
    auto failed = [](MenuMain& menu) {
        ShowToast(Localized(kGlobalRankError), kToastSeconds);
        menu.ShowLoading(false);
        menu.busy = false;
    };
    const platform::Handle<MenuMain> self = handle<MenuMain>();
    FetchGlobalRankDataAsync(eDifficulty::Normal)
        .then<MenuMain>(self, [self, failed](MenuMain&, const Task<ScoreFetchResult>& top) {
            if (!top.succeeded()) {
                self.with(failed);
                return;
            }
            const ScoreFetchResult result = top.value();
            // This request has to succeed for the rank screen to open, but its value is not passed
            // on from here.
            NetworkManager::Instance()
                .GetMyRankAsync(int(eDifficulty::Normal))
                .then<MenuMain>(self, [self, failed,
                                       result](MenuMain&, const Task<std::shared_ptr<MyRankResponse>>& mine) {
                    if (!mine.succeeded()) {
                        self.with(failed);
                        return;
                    }
                    NetworkManager::Instance().GetCurrentSeasonAsync().then<MenuMain>(
                        self, [failed, result](MenuMain& menu, const Task<int>& season) {
                            if (!season.succeeded()) {
                                failed(menu);
                                return;
                            }
                            // A request can succeed and still carry a status such as NoScores. It
                            // is looked at only here, after the other two answers, so a failed
                            // rank or season request shows the general error first.
                            if (result.Status != ScoreFetchStatus::Success) {
                                menu.HandleScoreFetchError(result.Status);
                                menu.ShowLoading(false);
                                menu.busy = false;
                                return;
                            }
                            // The scores and the season are stored before the scene is requested,
                            // so they are in place when the new screen comes up.
                            FetchedRankings::Instance().ScoreFetchResult =
                                std::make_shared<ScoreFetchResult>(result);
                            GameManager::Instance().CurrentSeason = season.value();
                            // Still busy: the screen changes, and no click may start another.
                            SceneTransitionManager::Instance().LoadScene("GlobalRankScene", true, nullptr,
                                                                         true);
                        });
                });
        });
}

void MenuMain::OnClickStatistics() {
    if (busy)
        return;
    // The flag is shared with OnClickGlobalRank, so while either fetch waits, a click on the other
    // button does nothing.
    busy = true;
    ShowLoading(true);
    NetworkManager::Instance()
        .GetCombinedUsageStatistics(int(eDifficulty::Normal))
        .then<MenuMain>(
            handle<MenuMain>(), [](MenuMain& menu, const Task<CombinedUsageStatisticsResponse>& done) {
                // The loading mark goes on each outcome, but busy is cleared only below, where the
                // menu stays; on success it remains set while the scene changes.
                menu.ShowLoading(false);
                if (done.succeeded()) {
                    FetchedRankings::Instance().UsageStatistics =
                        std::make_shared<CombinedUsageStatisticsResponse>(done.value());
                    SceneTransitionManager::Instance().LoadScene("UsageStatisticsScene", true, nullptr, true);
                    return;
                }
                // A task that neither succeeded nor failed has no error to show and gets the plain
                // message. The error text is escaped because the toast could otherwise read parts
                // of it as rich-text markup.
                if (done.failed())
                    ShowToast("Error occurred while fetching data: " +
                                  platform::escapeRichText(done.error().message),
                              kToastSeconds);
                else
                    ShowToast("Failed to retrieve data from server.", kToastSeconds);
                menu.busy = false;
            });
}

// ---- the platform's boards, the credits and the links ---------------------------------------

void MenuMain::OnClickLeaderBoard() {
    platform::PlatformGameServices& services = platform::PlatformGameServices::Instance();
    services.ShowLeaderboard();
    // The answer is ignored; the empty callback only fills the parameter.
    services.LoadLeaderboards([](bool, const std::string&, const auto&) {});
}

void MenuMain::OnClickCredit() {
    // Without a credits service the click does nothing. The list reaches the popup later, through
    // the showCredits callback set in BuildMenuScene.
    if (CreditsManager* credits = CreditsManager::instance())
        credits->Load();
}

void MenuMain::OnClickReview() {
    if (!UIPopupUpdateMessage::OpenStorePage())
        return;
}

void MenuMain::OnClickStory() {
    openLinkSetting(platform::Settings::kWebSiteUrl, kStoryPagePath, "story page");
}

// ---- the e-mail export ----------------------------------------------------------------------

std::string MenuMain::GetValidKey(const std::string& key) {
    // Counted in characters; the settings admit only ASCII keys, so characters are bytes.
    const size_t length = platform::utf16Length(key);
    // Brings a key to 24 or 32 bytes, or to 16 when it is shorter than that, the key lengths AES
    // accepts. Ten characters get six '0' and become 16, twenty become 24, forty are cut to the
    // first 32. The comparisons are strict, so exactly 16 grows to 24 and exactly 24 to 32;
    // whoever deciphers the export has to lengthen the key in the same way.
    if (length > 32)
        return key.substr(0, 32);
    if (length == 32)
        return key;
    const size_t target = length < 16 ? 16 : length < 24 ? 24 : 32;
    return key + std::string(target - length, '0');
}

// Gives the AES-CBC cipher as base64 text, fit for a mail body. The key must already have a length
// from GetValidKey. A failure is logged and gives an empty string, which OnClickSendEmail takes as
// the sign to stop.
std::string MenuMain::EncryptString(const std::string& plainText, const std::string& key) {
    const std::string iv(16, '\0');
    platform::IoValue<platform::Bytes> cipher = platform::aesCbcEncrypt(plainText, key, iv);
    if (!cipher) {
        Debug::LogError("The saved game could not be enciphered: " + cipher.error());
        return {};
    }
    return platform::base64Encode(*cipher);
}

std::string MenuMain::MyEscapeURL(const std::string& url) {
    return EmailSender::MyEscapeURL(url);
}

std::optional<MenuMain::ExportSettings> MenuMain::ReadExportSettings() {
    platform::Settings& settings = platform::Settings::Instance();
    ExportSettings out{settings.GetOr(platform::Settings::kExportKey),
                       settings.GetOr(platform::Settings::kExportRecipient)};
    // Both settings are needed; with either one empty the export counts as not configured.
    if (out.key.empty() || out.recipient.empty())
        return std::nullopt;
    // The key is padded by characters and used as bytes: only letters and digits keep the two
    // the same. The key itself is never written to the log.
    for (char c : out.key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            Debug::LogWarning("The setting export_key is refused: it may hold only letters and digits.");
            return std::nullopt;
        }
    return out;
}

// Reads the settings again for the recipient and returns false when they are missing or the link
// cannot be opened. Despite the parameter's name, OnClickSendEmail passes the enciphered base64
// text, not JSON.
bool MenuMain::SendEmail(const std::string& jsonContent) {
    std::optional<ExportSettings> settings = ReadExportSettings();
    if (!settings)
        return false;
    return platform::LinkOpener::Instance().Open(
        EmailSender::MailLink(settings->recipient, kProductName, jsonContent));
}

void MenuMain::OnClickSendEmail() {
    platform::Storage& storage = platform::Storage::Instance();
    // With no saved game there is nothing to export, and the click passes without a message.
    if (!storage.Exists(GameConstants::GAME_INFO_PATH))
        return;
    // Checked before the file is read, so an export that is not set up, or whose key was refused,
    // ends with a toast and no needless work.
    std::optional<ExportSettings> settings = ReadExportSettings();
    if (!settings) {
        ShowToast("The e-mail export is not configured.", kToastSeconds);
        return;
    }
    platform::IoValue<std::string> text = storage.ReadAllText(GameConstants::GAME_INFO_PATH);
    if (!text) {
        Debug::LogError("game_info.json could not be read for the e-mail: " + text.error());
        return;
    }
    const std::string body = EncryptString(*text, GetValidKey(settings->key));
    // Empty means the enciphering failed, which EncryptString has already logged; no mail is
    // opened.
    if (body.empty())
        return;
    SendEmail(body);
}

} // namespace morvane
