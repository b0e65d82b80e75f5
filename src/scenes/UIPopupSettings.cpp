/*
 * Builds the settings popup and ties its controls to the stored preferences and the running game.
 * BuildSettingsPopup creates both pages and fills the handles, Start attaches the handlers, and
 * Open loads the stored values into the controls. After that a control's handler changes the game,
 * the preference or both, while the Update methods bring a control in line with a given value.
 * Preferences are the shared state between openings, except for the `uiShake` box, which mirrors
 * GameManager's `isAuto`. Start also claims the cloud store's single synchronisation callback, and
 * OnDestroy gives it up.
 */
#include "scenes/UIPopupSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/GameInfo.h"
#include "foundation/screen/BackgroundManager.h"
#include "foundation/screen/SystemMessages.h"
#include "foundation/screen/UICheckbox.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "online/NetworkManager.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/services/Audio.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

namespace {

// The popup whose cloud page the cloud store's synchronisations refresh.
const UIPopupSettings* syncHookOwner = nullptr;

void setSlider(const platform::Handle<platform::Slider>& slider, float value) {
    if (platform::Slider* s = slider.get())
        s->setValue(value);
}

void setChecked(const platform::Handle<UICheckbox>& box, bool on) {
    if (UICheckbox* c = box.get())
        c->SetChecked(on);
}

// An unset box counts as unchecked, so a handler that flips this answer would then ask for "on" at
// each click.
bool isChecked(const platform::Handle<UICheckbox>& box) {
    const UICheckbox* c = box.get();
    return c && c->IsChecked();
}

// Splits the setting at commas and whitespace and drops empty pieces, so "a1, b2" gives "a1" and
// "b2", and an empty setting gives an empty list.
std::vector<std::string> privilegedIds() {
    std::vector<std::string> ids;
    const std::string list = platform::Settings::Instance().GetOr(platform::Settings::kPrivilegedIds);
    std::string id;
    // The added comma ends the last id too; without it "a1,b2" would yield only "a1", since an id
    // is stored when a separator follows it.
    for (char c : list + ",") {
        if (c == ',' || c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            if (!id.empty())
                ids.push_back(id);
            id.clear();
        } else {
            id += c;
        }
    }
    return ids;
}

} // namespace

// ---- set-up -------------------------------------------------------------------------------

void UIPopupSettings::Start() {
    // The captions get their text here because the builder creates most of them without any.
    UpdateLangauge();
    // The scene is searched only when no manager was assigned beforehand.
    if (!backgroundManager)
        backgroundManager = platform::Runtime::Instance().findObjectOfType<BackgroundManager>();
    BindControls();
    // OnSynchronized holds one callback, so the popup started last replaces any earlier one. The
    // owner pointer records whose callback is in place, and the callback itself keeps a handle
    // instead of `this`, since the cloud store can outlive the popup.
    syncHookOwner = this;
    CloudSaveManager::OnSynchronized() = [self = handle<UIPopupSettings>()] {
        self.with([](UIPopupSettings& popup) { popup.UpdateCloudSaveUI(); });
    };
}

void UIPopupSettings::OnDestroy() {
    // If a newer popup has taken the callback over, this one must leave it alone; clearing it
    // without the test would stop the newer popup's cloud page from refreshing.
    if (syncHookOwner == this) {
        syncHookOwner = nullptr;
        CloudSaveManager::OnSynchronized() = nullptr;
    }
}

// Attaches handlers to the controls whose handles are set and skips the unset sliders, boxes and
// plain buttons. It adds and doesn't replace, so a second call would make each click act twice,
// and a toggle would then undo itself. The small helpers live only during this call; the callbacks
// they leave behind hold copies of the handle and the method pointer.
void UIPopupSettings::BindControls() {
    const platform::Handle<UIPopupSettings> self = handle<UIPopupSettings>();
    auto act = [self](void (UIPopupSettings::*action)()) {
        return [self, action] { self.with([action](UIPopupSettings& popup) { (popup.*action)(); }); };
    };
    auto plain = [&act](const platform::Handle<platform::Button>& button, void (UIPopupSettings::*action)()) {
        if (platform::Button* b = button.get())
            b->onClick().add(act(action));
    };
    auto slide = [self](const platform::Handle<platform::Slider>& slider,
                        void (UIPopupSettings::*action)(float)) {
        if (platform::Slider* s = slider.get())
            s->onValueChanged().add([self, action](float v) {
                self.with([action, v](UIPopupSettings& popup) { (popup.*action)(v); });
            });
    };
    auto check = [&act](const platform::Handle<UICheckbox>& box, void (UIPopupSettings::*action)()) {
        if (const UICheckbox* c = box.get())
            OnTap(c->btn, act(action));
    };
    slide(musicSlider, &UIPopupSettings::OnMusicChanged);
    slide(sfxSlider, &UIPopupSettings::OnSoundEffectChanged);
    slide(gameSpeedSlider, &UIPopupSettings::OnGameSpeedChanged);
    check(uiCheckboxHapticFeedback, &UIPopupSettings::OnClickHapticFeedback);
    check(backgroundFxCheckbox, &UIPopupSettings::OnClickBackgroundFx);
    check(uiShake, &UIPopupSettings::OnClickUIShake);
    check(semiautoCheckbox, &UIPopupSettings::OnClickSemiAuto);
    plain(btnToDefaultSettings, &UIPopupSettings::OnClickToDefaultSettings);
    plain(btnClipboardPlatformId, &UIPopupSettings::OnClickClipboardPlatformId);
    plain(btnDeleteTokenFile, &UIPopupSettings::OnClickDeleteTokenFile);
    plain(btnCloudService, &UIPopupSettings::OnClickCloudService);
    plain(btnBackToSettings, &UIPopupSettings::OnClickBackToSettings);
    plain(btnUpload, &UIPopupSettings::OnClickUpload);
    plain(btnDownload, &UIPopupSettings::OnClickDownload);
    // Button i stands for language code i, so both arrays must keep the same order. The code is
    // copied into the callback, which runs long after this loop has ended.
    for (size_t i = 0; i < languageButtons.size(); ++i)
        OnTap(languageButtons[i], [self, code = std::string(LocalizationManager::kLanguages[i])] {
            self.with([&code](UIPopupSettings& popup) { popup.ActiveLanguage(code); });
        });
}

// ---- open and close -----------------------------------------------------------------------

void UIPopupSettings::Open() {
    SetText(platformText, platform::enumName(GameManager::platform));
    SetText(platformIdText, platform::escapeRichText(GameManager::platformId));
    // The popup wakes at its first opening and stays awake with the screen, closed or not.
    object().setActive(true);
    SetActive(dimGo, true);
    SetActive(mainGo, true);
    HideAll();
    // HideAll has just covered every language button, and this uncovers the current one; in the
    // other order no language would look chosen.
    ActiveLang(LocalizationManager::Instance().GetLanguage());
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // All stored values are read before the first control is set. The slider handlers write to
    // these same preferences, so reading them in between could pick up a value that a slider had
    // just written.
    const float music = prefs.GetFloat("music_vol", 0.0f);
    const float sfx = prefs.GetFloat("sfx_vol", 0.0f);
    const float speed = prefs.GetFloat("game_speed", kDefaultSpeed);
    const int haptic = prefs.GetInt("haptic_feedback", 1);
    const int semiAuto = prefs.GetInt("semi-auto", 0);
    const int backgroundFx = prefs.GetInt("background-fx", 1);
    UpdateMusic(music);
    UpdateSoundEffect(sfx);
    UpdateHapticFeedback(haptic);
    UpdateGameSpeed(speed);
    UpdateSemiAuto(semiAuto);
    UpdateBackgroundFx(backgroundFx);
    // The box follows the live flag, because no preference is kept for it here.
    UpdateUIShake(GameManager::Instance().isAuto ? 1 : 0);
    Debug::Log("UIPopupSettings.Open");
}

void UIPopupSettings::Close() {
    // The cloud and local summaries belong to one visit; dropping them keeps a later opening from
    // working with an outdated comparison.
    cloudSaveInfo1.reset();
    cloudSaveInfo2.reset();
    // The handlers only set values; this is where the popup has them saved.
    PlayerPrefsManager::Instance().Save();
    SetActive(dimGo, false);
    SetActive(mainGo, false);
    Debug::Log("UIPopupSettings.Close");
}

bool UIPopupSettings::IsOpen() const {
    const platform::Object* main = mainGo.get();
    return main && main->activeSelf();
}

// ---- what the controls show ---------------------------------------------------------------

void UIPopupSettings::UpdateMusic(float musicVol) {
    platform::Audio::Instance().SetMusicVolume(musicVol);
    setSlider(musicSlider, musicVol);
}

void UIPopupSettings::UpdateSoundEffect(float sfxVol) {
    platform::Audio::Instance().SetSoundVolume(sfxVol);
    setSlider(sfxSlider, sfxVol);
}

// Sets the game's time scale, the slider and the caption together, so the three agree. It stores
// nothing and doesn't snap, so callers pass a speed that is already on a step.
void UIPopupSettings::UpdateGameSpeed(float gameSpeed) {
    GameManager::timeScale = gameSpeed;
    setSlider(gameSpeedSlider, gameSpeed);
    SetText(staticPlaySpeedText, SpeedCaption(gameSpeed));
}

// Moves the check mark only. A caller that changes the setting must also call Haptics::SetEnabled,
// as the click handler and the reset do. Only 1 counts as on; any other number clears the box.
void UIPopupSettings::UpdateHapticFeedback(int on) {
    setChecked(uiCheckboxHapticFeedback, on == 1);
}

void UIPopupSettings::UpdateSemiAuto(int on) {
    setChecked(semiautoCheckbox, on == 1);
}

// Moves the check mark only; the effect itself is switched in OnClickBackgroundFx, so neither
// opening the popup nor the reset starts or stops it.
void UIPopupSettings::UpdateBackgroundFx(int on) {
    setChecked(backgroundFxCheckbox, on == 1);
}

void UIPopupSettings::UpdateUIShake(int on) {
    setChecked(uiShake, on == 1);
}

// Counts half steps from the minimum, rounds the count and scales it back: 1.3 gives 1.6 steps,
// rounded to 2, so 1.5. Ties go to the even count: 1.25 (1.5 steps) and 1.75 (2.5 steps) both
// become 1.5. The result isn't clamped, so the range comes from the slider's limits.
float UIPopupSettings::SnapGameSpeed(float value) {
    return kMinSpeed + 0.5f * platform::roundHalfEven((value - kMinSpeed) * 2.0f);
}

std::string UIPopupSettings::SpeedCaption(float gameSpeed) {
    return platform::format("{0} x{1}", Localized("menu_play_speed"), gameSpeed);
}

// ---- languages ----------------------------------------------------------------------------

void UIPopupSettings::HideAll() {
    // Despite the method's name this shows something: the dark cover over each language button.
    // ActiveLang then takes the cover off the chosen one.
    for (const platform::ObjectHandle& cover : arrFocus)
        SetActive(cover, true);
}

// Uncovers the button of `lang`, but applies the member `language`, not the argument. A code that
// isn't in the list uncovers nothing. Call HideAll first, or the previously chosen button stays
// uncovered as well.
void UIPopupSettings::ActiveLang(const std::string& lang) {
    const auto& codes = LocalizationManager::kLanguages;
    for (size_t i = 0; i < codes.size(); ++i)
        if (lang == codes[i])
            SetActive(arrFocus[i], false);
    // Until a language button has been pressed `language` is empty, so opening the popup only
    // marks the current language. After a press, each later opening applies that choice again.
    if (language.empty())
        return;
    // The language has to change before the texts are fetched; otherwise the popup and the menu
    // would be filled from the old one.
    LocalizationManager::Instance().SetLanguage(language);
    UpdateLangauge();
    if (MenuMain* menu = MenuMain::Instance())
        menu->UpdateUIFromLanguage();
}

void UIPopupSettings::ActiveLanguage(const std::string& code) {
    HideAll();
    // Must be set before ActiveLang, which reads this member to decide whether to switch and to
    // what.
    language = code;
    ActiveLang(code);
}

void UIPopupSettings::UpdateLangauge() {
    // Pairs each label with its text key; a caption that should follow the language needs a row
    // here. The table points at the handles, so it sees whatever labels are bound at the time of
    // the call.
    const std::pair<const platform::Handle<platform::Label>*, const char*> captions[] = {
        {&staticBackgroundMusicText, "menu_background_sound"},
        {&staticSoundEffectText, "menu_sound_effect"},
        {&staticToDefaultSettingsText, "menu_scene_to_default_settings"},
        {&staticHapticFeedbackText, "menu_scene_hapticfeedback"},
        {&staticClipboardText, "menu_scene_copy_clipboard"},
        {&staticDeleteTokenText, "menu_scene_delete_token"},
        {&semiautoText, "menu_scene_semi_auto"},
        {&backgroundFxText, "menu_scene_background_fx"},
        {&cloudWarnningText, "menu_scene_cloud_service_warnning"},
        {&cloudServiceText, "menu_scene_cloud_service"},
        {&cloudText, "menu_scene_cloud_data"},
        {&localText, "menu_scene_local_data"},
        {&btnBackText, "result_scene_return"},
        {&uploadText, "menu_scene_cloud_btn_upload"},
        {&downloadText, "menu_scene_cloud_btn_download"},
        {&cloudServiceButtonText, "menu_scene_cloud_service"},
    };
    for (const auto& [label, key] : captions)
        SetText(*label, Localized(key));
    // The speed caption joins a translated word with a number, so it can't be a row of the table.
    // The number comes from the stored preference, not from the slider.
    SetText(staticPlaySpeedText,
            SpeedCaption(PlayerPrefsManager::Instance().GetFloat("game_speed", kDefaultSpeed)));
}

void UIPopupSettings::ShowBackgroundFx() {
    backgroundManager.with([](BackgroundManager& b) { b.ShowBackgroundFx(); });
}

void UIPopupSettings::HideBackgroundFx() {
    backgroundManager.with([](BackgroundManager& b) { b.HideBackgroundFx(); });
}

// ---- handlers -----------------------------------------------------------------------------

void UIPopupSettings::OnMusicChanged(float value) {
    PlayerPrefsManager::Instance().SetFloat("music_vol", value);
    UpdateMusic(value);
}

void UIPopupSettings::OnSoundEffectChanged(float value) {
    PlayerPrefsManager::Instance().SetFloat("sfx_vol", value);
    UpdateSoundEffect(value);
}

void UIPopupSettings::OnGameSpeedChanged(float value) {
    // A drag to 1.3 moves the slider to 1.5, and 1.5 is what gets stored and applied. Should
    // moving the slider call this handler again, the inner call gets 1.5, which snaps to itself,
    // so the difference is zero and the slider isn't moved a second time.
    const float snapped = SnapGameSpeed(value);
    if (std::abs(value - snapped) > std::numeric_limits<float>::denorm_min())
        setSlider(gameSpeedSlider, snapped);
    PlayerPrefsManager::Instance().SetFloat("game_speed", snapped);
    UpdateGameSpeed(snapped);
}

void UIPopupSettings::OnClickHapticFeedback() {
    // The new state is the opposite of what the box shows, not of the stored preference, so the
    // box must be in step before a click; Open sees to that.
    const bool on = !isChecked(uiCheckboxHapticFeedback);
    setChecked(uiCheckboxHapticFeedback, on);
    platform::Haptics::Instance().SetEnabled(on);
    PlayerPrefsManager::Instance().SetInt("haptic_feedback", on ? 1 : 0);
}

void UIPopupSettings::OnClickBackgroundFx() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // The box decides the direction, and the mark, the stored value and the visible effect then
    // change together.
    if (isChecked(backgroundFxCheckbox)) {
        setChecked(backgroundFxCheckbox, false);
        prefs.SetInt("background-fx", 0);
        HideBackgroundFx();
    } else {
        setChecked(backgroundFxCheckbox, true);
        prefs.SetInt("background-fx", 1);
        ShowBackgroundFx();
    }
}

void UIPopupSettings::OnClickUIShake() {
    GameManager& game = GameManager::Instance();
    const bool on = !isChecked(uiShake);
    setChecked(uiShake, on);
    // The flag lives in GameManager alone; no preference is written, so Close doesn't save it.
    game.isAuto = on;
}

// Empty entries are skipped and both counts must hold. Ten unlocked classes with nine at level 10
// pass; nine classes all at level 10 don't, because only nine are unlocked. No game info means not
// earned.
bool UIPopupSettings::SemiAutoEarned(const GameInfo* gameInfo) {
    if (!gameInfo)
        return false;
    const auto& classes = gameInfo->unlockedClassInfos;
    int unlocked = 0, atTop = 0;
    for (const auto& info : classes)
        if (info) {
            ++unlocked;
            if (info->level > 9)
                ++atTop;
        }
    return unlocked >= 10 && atTop >= 9;
}

bool UIPopupSettings::IsPrivilegedPlatformId(const std::string& platformId) {
    // A player without an id never matches, and the list isn't even read.
    if (platformId.empty())
        return false;
    const std::vector<std::string> ids = privilegedIds();
    return std::find(ids.begin(), ids.end(), platformId) != ids.end();
}

// There are three outcomes: a player who earned it toggles without a message, a privileged id
// toggles and still sees the message, and anyone else sees the message while the box and the
// preference stay as they were.
void UIPopupSettings::OnClickSemiAuto() {
    auto toggle = [this] {
        const bool on = !isChecked(semiautoCheckbox);
        setChecked(semiautoCheckbox, on);
        PlayerPrefsManager::Instance().SetInt("semi-auto", on ? 1 : 0);
    };
    if (SemiAutoEarned(GameManager::Instance().GetGameInfo().get())) {
        toggle();
        return;
    }
    if (IsPrivilegedPlatformId(GameManager::platformId))
        toggle();
    ShowToast(Localized("menu_scene_semi_auto_message"), kToastSeconds);
}

// Writes the defaults, reads them back and passes them through the same Update methods as Open.
// Background effects are only read again, not reset, and the language and the `isAuto` flag aren't
// touched.
void UIPopupSettings::OnClickToDefaultSettings() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetFloat("sfx_vol", 1.0f);
    prefs.SetFloat("music_vol", 1.0f);
    prefs.SetInt("haptic_feedback", 1);
    prefs.SetFloat("game_speed", kDefaultSpeed);
    prefs.SetInt("semi-auto", 0);
    const float sfx = prefs.GetFloat("sfx_vol");
    const float music = prefs.GetFloat("music_vol");
    const int haptic = prefs.GetInt("haptic_feedback");
    const float speed = prefs.GetFloat("game_speed");
    const int semiAuto = prefs.GetInt("semi-auto");
    const int backgroundFx = prefs.GetInt("background-fx", 1);
    UpdateSoundEffect(sfx);
    UpdateMusic(music);
    UpdateHapticFeedback(haptic);
    UpdateGameSpeed(speed);
    UpdateSemiAuto(semiAuto);
    UpdateBackgroundFx(backgroundFx);
    // Needed because UpdateHapticFeedback changes only the check mark; without it haptics switched
    // off earlier would stay off while the box shows on.
    platform::Haptics::Instance().SetEnabled(haptic == 1);
    GameManager::timeScale = speed;
}

void UIPopupSettings::OnClickClipboardPlatformId() {
    // The raw id is copied, while the label shows it escaped for rich text, so the two can differ
    // when the id contains markup characters.
    platform::Clipboard::Instance().SetText(GameManager::platformId);
    ShowToast(Localized("settings_clipboard_platform_id"), kToastSeconds);
}

void UIPopupSettings::OnClickDeleteTokenFile() {
    platform::Storage& storage = platform::Storage::Instance();
    // A missing file gets its own message and isn't treated as an error. A failed deletion is
    // logged and its error text shown, and the success message appears only once the file is
    // really deleted.
    if (!storage.Exists(NetworkManager::TOKEN_FILE)) {
        ShowToast(Localized("settings_not_found_token_file"), kToastSeconds);
        return;
    }
    if (const platform::IoResult deleted = storage.Delete(NetworkManager::TOKEN_FILE); !deleted) {
        Debug::LogError("The token file could not be deleted: " + deleted.error());
        ShowToast(deleted.error(), kToastSeconds);
        return;
    }
    ShowToast(Localized("settings_delete_token_file"), kToastSeconds);
}

// ---- building -----------------------------------------------------------------------------

namespace {

using platform::Vector2;

platform::Label& caption(const char* name, platform::Object& page, Vector2 at, Vector2 size,
                         platform::HorizontalAlign align = platform::HorizontalAlign::Left) {
    platform::Label& label = kit::Text(name, page, at, size, 40, align);
    label.setWordWrap(true);
    return label;
}

// A box that shows its check mark when on; the caption beside it is the popup's.
UICheckbox& checkbox(const char* name, platform::Object& page, Vector2 at) {
    platform::Button& b = kit::Button(name, page, at, {80, 80}, "check_box");
    UICheckbox& box = b.object().addComponent<UICheckbox>();
    // BindControls attaches the click through this handle, so a box without it would have no
    // button to listen to.
    box.btn = b.handle<platform::Button>();
    platform::Image& mark = kit::Tint("Checked", b.object(), {0, 0}, {48, 48}, {0.35f, 0.85f, 0.45f, 1.0f});
    box.checkedGo = mark.object().handle();
    mark.object().setActive(false);
    return box;
}

// Each language named in its own script.
constexpr std::array<const char*, 15> kLanguageNames = {
    "한국어",  "English",   "日本語",     "ไทย",     "中文",    "हिन्दी",   "Italiano", "Français",
    "Deutsch", "Indonesia", "Tiếng Việt", "Русский", "العربية", "Svenska", "Español"};

void buildSettingsPage(UIPopupSettings& s, platform::Object& page) {
    s.staticBackgroundMusicText =
        caption("StaticBackgroundMusicText", page, {-240, 700}, {420, 80}).handle<platform::Label>();
    s.musicSlider = kit::Bar("MusicSlider", page, {220, 700}, {420, 40}, true).handle<platform::Slider>();
    s.staticSoundEffectText =
        caption("StaticSoundEffectText", page, {-240, 590}, {420, 80}).handle<platform::Label>();
    s.sfxSlider = kit::Bar("SfxSlider", page, {220, 590}, {420, 40}, true).handle<platform::Slider>();
    s.staticPlaySpeedText =
        caption("StaticPlaySpeedText", page, {-240, 480}, {420, 80}).handle<platform::Label>();
    platform::Slider& speed = kit::Bar("GameSpeedSlider", page, {220, 480}, {420, 40}, true);
    // The limits match SnapGameSpeed's steps: 0.5 to 2.5 gives the five speeds 0.5, 1, 1.5, 2 and
    // 2.5.
    speed.setMinValue(UIPopupSettings::kMinSpeed);
    speed.setMaxValue(UIPopupSettings::kMaxSpeed);
    s.gameSpeedSlider = speed.handle<platform::Slider>();

    struct Row {
        const char* box;
        const char* text;
        Vector2 at;
        platform::Handle<UICheckbox>* field;
        platform::Handle<platform::Label>* label;
    };
    // A local handle, so the popup keeps no reference to this caption and a language change leaves
    // its text alone.
    platform::Handle<platform::Label> autoText;
    const Row rows[] = {
        {"UICheckboxHapticFeedback",
         "StaticHapticFeedbackText",
         {-400, 360},
         &s.uiCheckboxHapticFeedback,
         &s.staticHapticFeedbackText},
        {"SemiautoCheckbox", "SemiautoText", {40, 360}, &s.semiautoCheckbox, &s.semiautoText},
        {"BackgroundFxCheckbox",
         "BackgroundFxText",
         {-400, 260},
         &s.backgroundFxCheckbox,
         &s.backgroundFxText},
        {"UIShake", "UIShakeText", {40, 260}, &s.uiShake, &autoText},
    };
    // Each row fills the popup's fields through its pointers. The caption's centre lies 230 right
    // of the box: for a box at -400 it is at -170, and with a width of 360 its left edge is -350,
    // 10 past the box's right edge at -360.
    for (const Row& row : rows) {
        *row.field = checkbox(row.box, page, row.at).handle<UICheckbox>();
        *row.label = caption(row.text, page, {row.at.x + 230, row.at.y}, {360, 80}).handle<platform::Label>();
    }
    // The full-auto switch has no text of its own in the table: the in-game switch's word.
    SetText(autoText, "AUTO");

    for (size_t i = 0; i < kLanguageNames.size(); ++i) {
        // Three columns, filled row by row; i / 3 is a whole-number division. Index 4 lands in
        // column 1, row 1, at (0, 40), and the last, 14, in column 2, row 4, at (310, -260).
        const Vector2 at{-310.0f + 310.0f * float(i % 3), 140.0f - 100.0f * float(i / 3)};
        platform::Button& b = kit::Button(std::string("BtnLang_") + LocalizationManager::kLanguages[i], page,
                                          at, {290, 86}, "btn_entry", "Name", 36);
        kit::CaptionOf(b)->setText(kLanguageNames[i]);
        s.languageButtons[i] = b.handle<platform::Button>();
        // The cover has the button's full size and is its child, so it moves with it. All covers
        // exist from the start, and the language methods only switch them on and off.
        s.arrFocus[i] = kit::Tint("Focus", b.object(), {0, 0}, {290, 86}, {0, 0, 0, 0.55f}).object().handle();
    }

    platform::Button& reset =
        kit::Button("BtnToDefaultSettings", page, {0, -390}, {520, 100}, "btn_screen", "Caption", 40);
    s.btnToDefaultSettings = reset.handle<platform::Button>();
    s.staticToDefaultSettingsText = kit::CaptionOf(reset)->handle<platform::Label>();

    s.platformText = caption("PlatformText", page, {-330, -500}, {200, 70}).handle<platform::Label>();
    s.platformIdText = caption("PlatformIdText", page, {120, -500}, {660, 70}).handle<platform::Label>();
    platform::Button& copy =
        kit::Button("BtnClipboardPlatformId", page, {-230, -610}, {420, 100}, "btn_screen", "Caption", 36);
    s.btnClipboardPlatformId = copy.handle<platform::Button>();
    s.staticClipboardText = kit::CaptionOf(copy)->handle<platform::Label>();
    platform::Button& token =
        kit::Button("BtnDeleteTokenFile", page, {230, -610}, {420, 100}, "btn_screen", "Caption", 36);
    s.btnDeleteTokenFile = token.handle<platform::Button>();
    s.staticDeleteTokenText = kit::CaptionOf(token)->handle<platform::Label>();

    platform::Button& cloud =
        kit::Button("BtnCloudService", page, {0, -740}, {520, 110}, "btn_screen", "CloudServiceCaption", 40);
    s.cloudServiceButtonText = kit::CaptionOf(cloud)->handle<platform::Label>();
    s.btnCloudService = cloud.handle<platform::Button>();
}

void buildCloudPage(UIPopupSettings& s, platform::Object& page) {
    s.cloudServiceText =
        kit::Text("CloudServiceText", page, {0, 760}, {860, 90}, 52).handle<platform::Label>();
    platform::Label& warning =
        caption("CloudWarnningText", page, {0, 650}, {860, 120}, platform::HorizontalAlign::Center);
    warning.setFontSize(32);
    s.cloudWarnningText = warning.handle<platform::Label>();
    s.cloudText = caption("CloudText", page, {0, 540}, {860, 70}).handle<platform::Label>();
    platform::Label& cloudInfo = caption("CloudInfoText", page, {0, 300}, {860, 400});
    cloudInfo.setFontSize(32);
    // The summary can run to several lines, so it starts at the top of its box and grows
    // downwards; the box spans y 500 to 100, above the local heading at 40.
    cloudInfo.setAlignment(platform::HorizontalAlign::Left, platform::VerticalAlign::Top);
    s.cloudInfoText = cloudInfo.handle<platform::Label>();
    s.localText = caption("LocalText", page, {0, 40}, {860, 70}).handle<platform::Label>();
    platform::Label& localInfo = caption("LocalInfoText", page, {0, -200}, {860, 400});
    localInfo.setFontSize(32);
    localInfo.setAlignment(platform::HorizontalAlign::Left, platform::VerticalAlign::Top);
    s.localInfoText = localInfo.handle<platform::Label>();
    platform::Button& upload =
        kit::Button("BtnUpload", page, {-230, -520}, {400, 110}, "btn_screen", "UploadText");
    s.btnUpload = upload.handle<platform::Button>();
    s.uploadText = kit::CaptionOf(upload)->handle<platform::Label>();
    platform::Button& download =
        kit::Button("BtnDownload", page, {230, -520}, {400, 110}, "btn_screen", "DownloadText");
    s.btnDownload = download.handle<platform::Button>();
    s.downloadText = kit::CaptionOf(download)->handle<platform::Label>();
    platform::Button& back =
        kit::Button("BtnBackToSettings", page, {0, -720}, {400, 110}, "btn_screen", "BtnBackText");
    s.btnBackToSettings = back.handle<platform::Button>();
    s.btnBackText = kit::CaptionOf(back)->handle<platform::Label>();
}

} // namespace

UIPopupSettings& BuildSettingsPopup(platform::Object& parent) {
    platform::Object& popup = kit::Fill("UIPopupSettings", parent);
    auto& settings = popup.addComponent<UIPopupSettings>();
    platform::Image& dim = kit::Tint("Dim", popup, {0, 0}, {1080, 1920}, kit::kDim);
    dim.setRaycastTarget(true);
    settings.dimGo = dim.object().handle();
    platform::Object& main = kit::Picture("Main", popup, {0, 0}, {1000, 1800}, "popup_panel").object();
    settings.mainGo = main.handle();
    // The two pages side by side; only the one at x 0 is on the screen.
    platform::Object& page1 = kit::Box("MainGo1", main, {0, 0}, {1000, 1800});
    // Pages are 1000 wide, so at 1200 this one begins at x 700, beyond the panel's edge at 500 and
    // the dim's at 540. A smaller kPageX must stay above 1040 to keep it out of view.
    platform::Object& page2 = kit::Box("MainGo2", main, {UIPopupSettings::kPageX, 0}, {1000, 1800});
    settings.mainGo1 = page1.handle();
    settings.mainGo2 = page2.handle();
    buildSettingsPage(settings, page1);
    buildCloudPage(settings, page2);
    platform::Button& close =
        kit::Button("BtnClose", main, {440, 840}, {100, 100}, "btn_close_x", "CloseText", 56);
    kit::CaptionOf(close)->setText("X");
    settings.btnClose = close.handle<platform::Button>();
    dim.object().setActive(false);
    main.setActive(false);
    // Unlike the dim and the panel, the root is switched on by Open and not off again by Close. It
    // goes last, once all parts are built and their handles stored.
    popup.setActive(false);
    return settings;
}

} // namespace morvane
