#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "online/CloudSaveManager.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Storage.h"
#include "scenes/MenuMain.h"

namespace morvane::platform {
class Button;
class Label;
class Object;
class Slider;
} // namespace morvane::platform

namespace morvane {

class BackgroundManager;
class UICheckbox;

// The menu's settings: volumes, game speed, haptics, semi-auto and full-auto play, background
// effects, the fifteen languages, a reset, the platform id and the rank token. Every control
// acts and stores at once; Close flushes the preferences. Its second page compares the cloud
// copy of the saved state with the local files and moves it either way.
class UIPopupSettings : public platform::Component, public IMenuPopup {
public:
    using CloudSaveInfo = CloudSaveManager::CloudSaveInfo;

    static constexpr float kToastSeconds = 1.5f;
    static constexpr float kPageX = 1200.0f;
    static constexpr float kPageSeconds = 0.5f;
    static constexpr float kMinSpeed = 0.5f;
    static constexpr float kMaxSpeed = 2.5f;
    static constexpr float kDefaultSpeed = 1.5f;
    static constexpr const char* kNoLocalData = "There is no local data stored.";
    static constexpr const char* kTitleScene = "TitleScene";

    platform::ObjectHandle dimGo, mainGo, mainGo1, mainGo2;
    platform::Handle<platform::Button> btnClose;
    // In the order of LocalizationManager::kLanguages.
    std::array<platform::Handle<platform::Button>, 15> languageButtons;
    std::array<platform::ObjectHandle, 15> arrFocus;
    std::string language;
    platform::Handle<platform::Slider> musicSlider, sfxSlider, gameSpeedSlider;
    platform::Handle<UICheckbox> uiCheckboxHapticFeedback, semiautoCheckbox, backgroundFxCheckbox, uiShake;
    platform::Handle<platform::Button> btnToDefaultSettings, btnClipboardPlatformId, btnDeleteTokenFile,
        btnCloudService;
    platform::Handle<platform::Label> platformText, platformIdText;
    platform::Handle<platform::Label> staticBackgroundMusicText, staticSoundEffectText, staticPlaySpeedText,
        staticToDefaultSettingsText, staticHapticFeedbackText, staticClipboardText, staticDeleteTokenText,
        semiautoText, backgroundFxText;
    platform::Handle<BackgroundManager> backgroundManager;

    // The cloud page.
    platform::Handle<platform::Button> btnBackToSettings, btnUpload, btnDownload;
    platform::Handle<platform::Label> cloudInfoText, localInfoText, cloudWarnningText, cloudServiceText,
        cloudText, localText, btnBackText, uploadText, downloadText, cloudServiceButtonText;
    std::optional<CloudSaveInfo> cloudSaveInfo1; // the cloud copy of the last refresh
    std::optional<CloudSaveInfo> cloudSaveInfo2; // the local files of the last refresh

    void Start() override;
    void OnDestroy() override;

    void Open() override;
    void Close() override;
    bool IsOpen() const;

    void UpdateMusic(float musicVol);
    void UpdateSoundEffect(float sfxVol);
    void UpdateGameSpeed(float gameSpeed);
    void UpdateHapticFeedback(int on);
    void UpdateSemiAuto(int on);
    void UpdateBackgroundFx(int on);
    void UpdateUIShake(int on);
    void HideAll();
    void ActiveLang(const std::string& lang);
    // A language button: marks the code and applies it at once, here and on the menu.
    void ActiveLanguage(const std::string& code);
    void UpdateLangauge();
    void ShowBackgroundFx();
    void HideBackgroundFx();

    // The controls' handlers.
    void OnMusicChanged(float value);
    void OnSoundEffectChanged(float value);
    void OnGameSpeedChanged(float value);
    void OnClickHapticFeedback();
    void OnClickBackgroundFx();
    void OnClickUIShake();
    void OnClickSemiAuto();
    void OnClickToDefaultSettings();
    void OnClickClipboardPlatformId();
    void OnClickDeleteTokenFile();

    // The speed the slider settles on: steps of 0.5 from 0.5, halves to the even step.
    static float SnapGameSpeed(float value);
    // "Play Speed x1.5".
    static std::string SpeedCaption(float gameSpeed);
    // Semi-auto play is earned with nine classes of ten at level 10, or given to the
    // privileged platform ids of the settings.
    static bool SemiAutoEarned(const GameInfo* gameInfo);
    static bool IsPrivilegedPlatformId(const std::string& platformId);

    // ---- the cloud page ----
    void OnClickCloudService();
    void OnClickBackToSettings();
    void UpdateCloudSaveUI();
    void OnClickUpload();
    void OnClickDownload();
    // The summary lines of each part present; the cloud one starts with its saving time.
    static std::string CloudSummary(const std::optional<CloudSaveInfo>& cloud);
    static std::string LocalSummary(const std::optional<CloudSaveInfo>& local);
    static std::string PartLines(const CloudSaveInfo& info);

    // Why a cloud copy may not be applied: it comes from a newer (or no) version, or its run's
    // board is not 6 x 6. Empty when it may.
    static std::string RefusalOf(const CloudSaveInfo& info);
    // Writes the copy's parts over the local files, each backed up first, and opens the title.
    // A refused copy touches nothing; a file that fails puts back those already replaced, and
    // the menu stays. Answers whether the title was asked for.
    bool ApplyCloudDataToLocalAndLoadScene(const CloudSaveInfo& cloudSaveInfo);
    // One file backed up (when it exists) and replaced; `backup` gets the copy's path.
    static platform::IoResult BackupAndSaveFileAsync(const std::string& filePath, const std::string& data,
                                                     std::string& backup);
    // "back/<name>_back_<yyyyMMdd_HHmmss><ext>" beside the file, never an existing name.
    static std::string GenerateBackupFilePath(const std::string& filePath);
    static platform::IoResult SaveToFileAsync(const std::string& filePath, const std::string& jsonContent);

private:
    void BindControls();
    void MovePages(float settingsX, float cloudX, bool refreshWhenDone);
};

// The settings popup under the menu's canvas, hidden until opened.
UIPopupSettings& BuildSettingsPopup(platform::Object& parent);

} // namespace morvane
