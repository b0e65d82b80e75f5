/*
 * Operates the menu's settings popup through its own widgets and checks what reaches the
 * preferences, sound, haptics, local files and cloud store. OpenSettings opens the menu and clicks
 * its Settings button; the cloud tests go on from there to the second page through OpenCloudPage.
 * A cloud record is put in the store before the page opens, and the confirmation dialog is a
 * recorder whose callbacks the test calls by hand. Much of the state lives in singletons and
 * statics, so a test that changes the platform id puts the old one back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/RunEnums.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/CharacterInfo.h"
#include "foundation/records/DungeonInfo.h"
#include "foundation/records/GameInfo.h"
#include "foundation/records/HighScoreInfo.h"
#include "foundation/screen/UICheckbox.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "online/NetworkManager.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "platform/services/Audio.h"
#include "platform/services/Clipboard.h"
#include "platform/services/CloudStore.h"
#include "platform/services/Haptics.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UIPopupSettings.h"
#include "ui/popups/PopupWidgets.h"

using namespace morvane;

namespace {

// Stands in for the system dialog: keeps what it was opened with; the test answers it.
class DialogRecorder : public ISystemMessageDialog {
public:
    // The token is declared last, so Install runs when the other members already exist, and the
    // token is destroyed before them.
    DialogRecorder() : token(SystemMessages::Dialog().Install(*this)) {}
    void Open(const std::string& message, const std::string& okButtonText,
              const std::string& cancelButtonText, std::function<void()> onOk, std::function<void()> onCancel,
              float displayDuration) override {
        // Openings pile up in the list, but the callbacks are overwritten: ok and cancel belong to
        // the latest dialog.
        opened.push_back({message, okButtonText, cancelButtonText, displayDuration});
        ok = std::move(onOk);
        cancel = std::move(onCancel);
    }
    // Close leaves the callbacks in place and IsOpen answers false even after Open, so a test can
    // answer a dialog more than once or open the next one without closing the first.
    void Close() override {}
    bool IsOpen() const override { return false; }
    struct Opened {
        std::string message, okText, cancelText;
        float seconds;
    };
    std::vector<Opened> opened;
    std::function<void()> ok, cancel;

private:
    Slot<ISystemMessageDialog>::Token token;
};

class SettingsPopupTest : public test::MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        platform::SceneManager::Instance().RegisterScene("TitleScene",
                                                         [] { platform::Object::Create("StandIn"); });
    }
    // Goes the player's way, through the menu's button, and returns the popup the menu owns. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    UIPopupSettings& OpenSettings() {
        MenuMain& menu = OpenMenu();
        // Kept so that Menu() can reach the same menu after this function has returned, for
        // instance to open the popup a second time.
        menuHandle = menu.handle<MenuMain>();
        EXPECT_TRUE(Shown(menu.btnSettings)) << "the menu shows Settings once the popup is there";
        Click(menu.btnSettings);
        step();
        UIPopupSettings* popup = menu.uiPopupSettings.as<UIPopupSettings>().get();
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(popup->IsOpen());
        return *popup;
    }
    MenuMain& Menu() { return *menuHandle.get(); }
    // A file that does not exist reads as an empty text, so a search in it simply finds nothing.
    std::string ReadPreferences() { return dataFolder().Read("preferences.json").value_or(""); }
    void CloseSettings(UIPopupSettings& popup) {
        Click(popup.btnClose);
        step();
        EXPECT_FALSE(popup.IsOpen());
    }
    static bool Checked(const platform::Handle<UICheckbox>& box) { return box.get()->IsChecked(); }
    static void Tap(const platform::Handle<UICheckbox>& box) { Click(box.get()->btn); }
    static float Value(const platform::Handle<platform::Slider>& slider) { return slider.get()->value(); }
    // Sets the slider's value directly instead of dragging it; the popup's handler answers the
    // change, which is why the value read back can differ from v.
    static void Slide(const platform::Handle<platform::Slider>& slider, float v) {
        slider.get()->setValue(v);
    }
    // Each language has a cover, and the chosen language is the one whose cover is hidden.
    // Positions match languageButtons: 1 is English, 12 is Arabic. The answer is a list, so a
    // cover left hidden from an earlier choice would show up as a second entry.
    static std::vector<int> HiddenCovers(const UIPopupSettings& popup) {
        std::vector<int> hidden;
        for (size_t i = 0; i < popup.arrFocus.size(); ++i)
            if (!popup.arrFocus[i].get()->activeSelf())
                hidden.push_back(int(i));
        return hidden;
    }
    // Fills in only the class and its level; the other members keep their defaults.
    static std::shared_ptr<UnlockedClassInfo> Unlocked(int classType, int level) {
        auto info = std::make_shared<UnlockedClassInfo>();
        info->classType = eClassType(classType);
        info->level = level;
        return info;
    }
    platform::Handle<MenuMain> menuHandle;
};

// ---- the settings page --------------------------------------------------------------------

TEST_F(SettingsPopupTest, TheSpeedSliderSnapsToHalvesAndItsCaptionFollows) {
    UIPopupSettings& popup = OpenSettings();
    struct Case {
        float dragged, snapped;
        const char* caption;
    };
    // A value exactly midway goes to the half step, not up or to the even one: 1.25 and 1.75 both
    // become 1.5, and 0.75 becomes 0.5. Rounding the doubled value upwards would turn 1.75 into 2.
    // Whole speeds are captioned without a decimal, "x1" and not "x1.0".
    const Case cases[] = {{1.3f, 1.5f, "Play Speed x1.5"},  {2.4f, 2.5f, "Play Speed x2.5"},
                          {1.25f, 1.5f, "Play Speed x1.5"}, {1.75f, 1.5f, "Play Speed x1.5"},
                          {0.75f, 0.5f, "Play Speed x0.5"}, {1.1f, 1.0f, "Play Speed x1"},
                          {2.2f, 2.0f, "Play Speed x2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragged);
        Slide(popup.gameSpeedSlider, 0.5f); // from elsewhere, so that each drag is a change
        Slide(popup.gameSpeedSlider, c.dragged);
        EXPECT_FLOAT_EQ(Value(popup.gameSpeedSlider), c.snapped) << "the slider jumps to the step";
        // One drag must leave the same snapped value in three places: the slider, the stored
        // preference and the running game's time scale.
        EXPECT_FLOAT_EQ(PlayerPrefsManager::Instance().GetFloat("game_speed"), c.snapped);
        EXPECT_FLOAT_EQ(GameManager::timeScale, c.snapped);
        EXPECT_EQ(Text(popup.staticPlaySpeedText), c.caption);
    }
}

TEST_F(SettingsPopupTest, SemiAutoIsEarnedWithNineClassesAtTheTopOrGivenToAPrivilegedId) {
    dataFolder().Place(
        "settings.json",
        R"({"privileged_ids": "abc0123456789abcdef0123456789abcdef, 0A1B2C3D-0000-4000-8000-00000000ABCD"})");
    // Settings that were read earlier are dropped, so that the file just placed is the one
    // consulted.
    platform::Settings::Instance().Unload();
    struct Case {
        const char* name;
        int classes, atTop;
        const char* platformId;
        bool toggles, toasts;
    };
    // Nine classes at level 10 are enough among ten, but not when those nine are all there are. A
    // privileged id gets the box without any progress, although the toast still appears, and it
    // has to match as a whole: its first part alone is refused.
    const Case cases[] = {
        {"ten classes, eight at level 10", 10, 8, "someone", false, true},
        {"ten classes, nine at level 10", 10, 9, "someone", true, false},
        {"nine classes, all at level 10", 9, 9, "someone", false, true},
        {"no progress, a privileged id", 1, 0, "0A1B2C3D-0000-4000-8000-00000000ABCD", true, true},
        {"no progress, an id that only begins like one", 1, 0, "abc0123456789abcdef", false, true},
        {"no progress, no id", 1, 0, "", false, true},
    };
    // The popup is opened once for all cases; the loop sets the progress, the id and the box anew
    // for each.
    UIPopupSettings& popup = OpenSettings();
    const std::string saved = GameManager::platformId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& classes = GameManager::Instance().GetGameInfo()->unlockedClassInfos;
        classes.clear();
        // The first atTop classes get level 10 and the rest level 9, one short of the top.
        for (int i = 0; i < c.classes; ++i)
            classes.push_back(Unlocked(100 + i, i < c.atTop ? 10 : 9));
        GameManager::platformId = c.platformId;
        // The stored value, the box and the recorded toasts go back to their start before the tap,
        // so a box switched on by one case cannot decide the next.
        PlayerPrefsManager::Instance().SetInt("semi-auto", 0);
        popup.UpdateSemiAuto(0);
        toast.posted.clear();
        Tap(popup.semiautoCheckbox);
        EXPECT_EQ(Checked(popup.semiautoCheckbox), c.toggles);
        EXPECT_EQ(PlayerPrefsManager::Instance().GetInt("semi-auto"), c.toggles ? 1 : 0);
        EXPECT_EQ(toast.texts(), c.toasts
                                     ? std::vector<std::string>{Localized("menu_scene_semi_auto_message")}
                                     : std::vector<std::string>{});
    }
    // platformId is static and would otherwise carry the last case's id into later tests.
    GameManager::platformId = saved;
    EXPECT_FALSE(anyLogLineHolds("0A1B2C3D-0000-4000-8000-00000000ABCD")) << "the ids are never logged";
}

TEST_F(SettingsPopupTest, ResetRestoresTheDefaultsButLeavesEffectsLanguageAndFullAuto) {
    UIPopupSettings& popup = OpenSettings();
    // From here on the settings are moved away from their defaults, so that a value found at its
    // default after the reset was really put back.
    Slide(popup.musicSlider, 0.2f);
    Slide(popup.sfxSlider, 0.3f);
    Slide(popup.gameSpeedSlider, 2.5f);
    Tap(popup.uiCheckboxHapticFeedback);
    Tap(popup.backgroundFxCheckbox);
    // Whatever its name says, this box is the full-auto switch: its tap shows in GameManager's
    // isAuto at the end.
    Tap(popup.uiShake);
    Click(popup.languageButtons[7]); // fr
    // Semi-auto can only be ticked with enough classes at the top, so the progress is supplied
    // before the tap.
    GameManager::Instance().GetGameInfo()->unlockedClassInfos.clear();
    for (int i = 0; i < 10; ++i)
        GameManager::Instance().GetGameInfo()->unlockedClassInfos.push_back(Unlocked(100 + i, 10));
    Tap(popup.semiautoCheckbox);
    // These two are preconditions: had the taps not worked, the checks after the reset would pass
    // without proving anything.
    ASSERT_TRUE(Checked(popup.semiautoCheckbox));
    ASSERT_FALSE(platform::Haptics::Instance().Enabled());

    Click(popup.btnToDefaultSettings);
    // Sound, haptics and game speed follow the reset at once, while the popup is still open.
    EXPECT_FLOAT_EQ(platform::Audio::Instance().MusicVolume(), 1.0f);
    EXPECT_TRUE(platform::Haptics::Instance().Enabled());
    EXPECT_FLOAT_EQ(GameManager::timeScale, 1.5f);
    // Closing and reopening makes the checks below cover what the player finds on the next visit.
    CloseSettings(popup);
    Click(Menu().btnSettings);
    step();
    EXPECT_FLOAT_EQ(Value(popup.musicSlider), 1.0f);
    EXPECT_FLOAT_EQ(Value(popup.sfxSlider), 1.0f);
    EXPECT_FLOAT_EQ(Value(popup.gameSpeedSlider), 1.5f);
    EXPECT_TRUE(Checked(popup.uiCheckboxHapticFeedback));
    EXPECT_FALSE(Checked(popup.semiautoCheckbox));
    EXPECT_FALSE(Checked(popup.backgroundFxCheckbox)) << "background effects stay off";
    // The fallback is 1, so an absent entry would fail this check: the 0 has to be stored.
    EXPECT_EQ(PlayerPrefsManager::Instance().GetInt("background-fx", 1), 0);
    EXPECT_TRUE(Checked(popup.uiShake)) << "full-auto stays on";
    EXPECT_TRUE(GameManager::Instance().isAuto);
    EXPECT_EQ(LocalizationManager::Instance().GetLanguage(), "fr");
}

TEST_F(SettingsPopupTest, ALanguageButtonReCaptionsThePopupAndTheMenuAtOnce) {
    UIPopupSettings& popup = OpenSettings();
    EXPECT_EQ(HiddenCovers(popup), std::vector<int>{1}) << "English is marked";
    // Copied before the language changes, to be compared with the caption afterwards.
    const std::string englishSettings = Text(Menu().settingsText);
    Click(popup.languageButtons[12]); // ar
    EXPECT_EQ(LocalizationManager::Instance().GetLanguage(), "ar");
    EXPECT_EQ(Text(popup.staticSoundEffectText), Localized("menu_sound_effect"));
    EXPECT_EQ(Text(popup.cloudServiceText), Localized("menu_scene_cloud_service"));
    EXPECT_EQ(Text(Menu().settingsText), Localized("menu_static_settings"));
    // The equality above would also hold if both sides were still English; this rules that out.
    EXPECT_NE(Text(Menu().settingsText), englishSettings);
    // The speed keeps its number under the new caption: the default x1.5 is put together again
    // with the translated words.
    EXPECT_EQ(Text(popup.staticPlaySpeedText), Localized("menu_play_speed") + " x1.5");
    EXPECT_EQ(HiddenCovers(popup), std::vector<int>{12});
    CloseSettings(popup);
    EXPECT_NE(ReadPreferences().find("\"ar\""), std::string::npos) << "the language is stored";
    Click(Menu().btnSettings);
    step();
    EXPECT_EQ(HiddenCovers(popup), std::vector<int>{12}) << "reopened, only the Arabic cover is hidden";
}

TEST_F(SettingsPopupTest, AfterCloseThePreferencesFileHoldsTheValues) {
    UIPopupSettings& popup = OpenSettings();
    EXPECT_FLOAT_EQ(Value(popup.musicSlider), 0.0f) << "no stored volume reads as 0";
    EXPECT_FLOAT_EQ(Value(popup.sfxSlider), 0.0f);
    Slide(popup.musicSlider, 0.25f);
    Slide(popup.sfxSlider, 0.75f);
    // 2.1 snaps to 2, and the file is expected to hold it as 2, without a decimal.
    Slide(popup.gameSpeedSlider, 2.1f);
    Tap(popup.uiCheckboxHapticFeedback);
    Tap(popup.backgroundFxCheckbox);
    // The volume takes effect with the slider and does not wait for the popup to close.
    EXPECT_FLOAT_EQ(platform::Audio::Instance().SoundVolume(), 0.75f);
    CloseSettings(popup);
    // The file is read only after the close; the names are searched for exactly as the file spells
    // them, some with a hyphen and some with an underscore.
    const std::string saved = ReadPreferences();
    for (const char* member : {"\"music_vol\": 0.25", "\"sfx_vol\": 0.75", "\"game_speed\": 2",
                               "\"haptic_feedback\": 0", "\"background-fx\": 0"})
        EXPECT_NE(saved.find(member), std::string::npos) << member << " in " << saved;
}

TEST_F(SettingsPopupTest, CopyAndTokenButtonsSayWhatTheyDid) {
    const std::string saved = GameManager::platformId;
    GameManager::platformId = "player-7";
    UIPopupSettings& popup = OpenSettings();
    EXPECT_EQ(Text(popup.platformIdText), "player-7");
    Click(popup.btnClipboardPlatformId);
    EXPECT_EQ(platform::Clipboard::Instance().Text(), "player-7");
    // The token file exists for the first click and is gone for the second, so one button gives
    // both its messages in turn.
    dataFolder().Place(NetworkManager::TOKEN_FILE, R"({"token": "t"})");
    Click(popup.btnDeleteTokenFile);
    EXPECT_FALSE(dataFolder().Exists(NetworkManager::TOKEN_FILE));
    Click(popup.btnDeleteTokenFile);
    EXPECT_EQ(toast.texts(), (std::vector<std::string>{Localized("settings_clipboard_platform_id"),
                                                       Localized("settings_delete_token_file"),
                                                       Localized("settings_not_found_token_file")}));
    // Checked over the whole list: the copy message and both token messages stay up equally long.
    for (const auto& [text, seconds] : toast.posted)
        EXPECT_FLOAT_EQ(seconds, 1.5f);
    GameManager::platformId = saved;
}

// ---- the cloud page -----------------------------------------------------------------------

class CloudPageTest : public SettingsPopupTest {
protected:
    using CloudSaveInfo = UIPopupSettings::CloudSaveInfo;

    // A saved game of an older version with two classes, with a Hard run at turn 12 or without.
    static GameInfo SavedGame(bool withRun) {
        GameInfo game;
        // CreateNew gives a game without unlocked classes, so the two added below are the
        // "Unlocked classes: 2" of the summaries.
        game.CreateNew();
        game.version = "0.0.9";
        game.unlockedClassInfos.push_back(Unlocked(100, 3));
        game.unlockedClassInfos.push_back(Unlocked(105, 10));
        // The run consists of two records: the character carries the difficulty and the dungeon
        // the turn. Without them the summary says that no run is in progress.
        if (withRun) {
            game.characterInfo = std::make_shared<CharacterInfo>();
            game.characterInfo->difficulty = eDifficulty::Hard;
            game.dungeonInfo = std::make_shared<DungeonInfo>();
            game.dungeonInfo->turnCount = 12;
            // The board has to be 6 x 6, or the copy is refused before it is applied. The
            // constructor fills it with null pointers, so the loop gives each cell a block of its
            // own.
            game.dungeonInfo->boardInfos = std::vector<std::vector<std::shared_ptr<BlockInfo>>>(
                6, std::vector<std::shared_ptr<BlockInfo>>(6));
            for (auto& row : game.dungeonInfo->boardInfos)
                for (auto& cell : row)
                    cell = std::make_shared<SwordBlockInfo>();
        }
        return game;
    }
    UIPopupSettings& OpenCloudPage() {
        UIPopupSettings& popup = OpenSettings();
        Click(popup.btnCloudService);
        // Waits a little longer than the page takes to slide in, so positions can be compared
        // exactly.
        stepSeconds(UIPopupSettings::kPageSeconds + 0.1);
        return popup;
    }
    // The local files' names, the backup folder's included.
    std::string Files() { return dataFolder().ListNames() + " | " + dataFolder().ListNames("back"); }
    // A member of the fixture, so it is installed before SetUp runs and before any popup can ask
    // for a dialog.
    DialogRecorder dialog;
};

TEST_F(CloudPageTest, TheSummariesNameEachPartPresent) {
    dataFolder().Place(GameConstants::GAME_INFO_PATH, SavedGame(true).ToJson());
    HighScoreInfo scores;
    scores.version = "1.0.2";
    dataFolder().Place(GameConstants::HIGHSCORE_INFO_PATH, scores.ToJson());
    GameLogInfo log;
    log.version = 102;
    dataFolder().Place(GameConstants::GAME_LOG_PATH, log.ToJson());
    AppInfo app;
    app.version = "1.0.2";
    CloudSaveInfo cloud;
    // The cloud copy gets an application record and a game but no log or scores; the local files
    // get a log and scores as well. The two summaries therefore differ in which lines they have.
    cloud.appInfo = std::make_shared<AppInfo>(app);
    cloud.gameInfo = std::make_shared<GameInfo>(SavedGame(false));
    cloud.createdAt = platform::DateTime(2024, 3, 5, 14, 7, 9, 0, platform::DateTimeKind::Utc);
    ASSERT_TRUE(platform::CloudStore::Instance().SetString(CloudSaveManager::CloudSaveKey,
                                                           platform::json::write(cloud)));
    // The record is stamped 14:07:09 in UTC; nine hours ahead, the page has to show 23:07:09 of
    // the same day.
    clock().setLocalOffset(platform::TimeSpan(9, 0, 0));

    UIPopupSettings& popup = OpenCloudPage();
    EXPECT_EQ(Text(popup.cloudInfoText), "Saved at <color=green>2024-03-05 23:07:09</color>\n"
                                         "App version 1.0.2\n"
                                         "Unlocked classes: 2\n"
                                         "┗ Adventurer, Lv. 3\n"
                                         "┗ Mage, Lv. 10\n"
                                         "Save version 0.0.9\n"
                                         "┗ No run in progress\n");
    EXPECT_EQ(Text(popup.localInfoText), "Unlocked classes: 2\n"
                                         "┗ Adventurer, Lv. 3\n"
                                         "┗ Mage, Lv. 10\n"
                                         "Save version 0.0.9\n"
                                         "┗ Run in progress: Hard, turn 12\n"
                                         "Game log version 102\n"
                                         "High scores version 1.0.2\n");
    // A page at x = 0 is the one in view: mainGo2 is the cloud page, mainGo1 the settings page.
    EXPECT_FLOAT_EQ(popup.mainGo2.get()->getComponent<platform::RectTransform>()->anchoredPosition().x, 0.0f);
    EXPECT_EQ(toast.texts(), std::vector<std::string>{Localized("menu_scene_data_loaded_successfully")});
    // Back to the settings page; a closed popup forgets both records.
    Click(popup.btnBackToSettings);
    stepSeconds(UIPopupSettings::kPageSeconds + 0.1);
    EXPECT_FLOAT_EQ(popup.mainGo1.get()->getComponent<platform::RectTransform>()->anchoredPosition().x, 0.0f);
    // Going back to the first page keeps what was read; only closing the popup discards it.
    EXPECT_TRUE(popup.cloudSaveInfo1.has_value());
    CloseSettings(popup);
    EXPECT_FALSE(popup.cloudSaveInfo1.has_value());
    EXPECT_FALSE(popup.cloudSaveInfo2.has_value());
}

TEST_F(CloudPageTest, APageOpenedBeforeTheStoreHasSynchronisedFillsInWhenItDoes) {
    CloudSaveInfo cloud;
    cloud.gameInfo = std::make_shared<GameInfo>(SavedGame(false));
    ASSERT_TRUE(platform::CloudStore::Instance().SetString(CloudSaveManager::CloudSaveKey,
                                                           platform::json::write(cloud)));
    // The store holds the record but is told not to answer, so the page opens with "No data" and a
    // notice that it is syncing.
    platform::CloudStore::Instance().ScriptSilentSync(true);
    UIPopupSettings& popup = OpenCloudPage();
    EXPECT_EQ(Text(popup.cloudInfoText), "No data");
    EXPECT_EQ(toast.texts(), std::vector<std::string>{"Syncing..."});
    // The store answers later (here: a synchronisation asked again); the page was closed since.
    CloseSettings(popup);
    // Letting the store answer is not enough by itself: the answer comes with the next
    // synchronisation, which is asked for here.
    platform::CloudStore::Instance().ScriptSilentSync(false);
    platform::CloudStore::Instance().Synchronize();
    stepFrames(3);
    // The summary is filled in although the popup is closed, so the popup's link to the store must
    // outlast its being open.
    EXPECT_NE(Text(popup.cloudInfoText).find("┗ Mage, Lv. 10"), std::string::npos)
        << Text(popup.cloudInfoText);
    EXPECT_EQ(toast.texts().back(), "Data loaded successfully.");
}

TEST_F(CloudPageTest, WithoutACloudCopyOrLocalFilesTheSummariesSaySo) {
    UIPopupSettings& popup = OpenCloudPage();
    EXPECT_EQ(Text(popup.cloudInfoText), "No data");
    // The menu made the saved game of a new player and its empty score table: without them,
    // and without the application record, the local record has no part.
    std::filesystem::remove(dataFolder() / GameConstants::APP_INFO_PATH);
    std::filesystem::remove(dataFolder() / GameConstants::GAME_INFO_PATH);
    std::filesystem::remove(dataFolder() / GameConstants::HIGHSCORE_INFO_PATH);
    // The page is already open, so the summaries are built again by hand from the files that are
    // left.
    popup.UpdateCloudSaveUI();
    // An absent cloud copy is announced as "No data", but a local record without parts gives an
    // empty text.
    EXPECT_EQ(Text(popup.localInfoText), "");
    // Download with nothing read does nothing.
    Click(popup.btnDownload);
    // The dialog opens even with nothing to download. Its callback is empty until then, and
    // calling an empty std::function throws, hence the ASSERT.
    ASSERT_EQ(dialog.opened.size(), 1u);
    dialog.ok();
    SettleScreens();
    EXPECT_TRUE(loaded.empty());
}

TEST_F(CloudPageTest, UploadStoresTheLocalRecordAfterTheDialogsOk) {
    dataFolder().Place(GameConstants::GAME_INFO_PATH, SavedGame(true).ToJson());
    // Opened without a cloud copy, so what is found in the store at the end came from this upload.
    UIPopupSettings& popup = OpenCloudPage();
    Click(popup.btnUpload);
    ASSERT_EQ(dialog.opened.size(), 1u);
    EXPECT_EQ(dialog.opened[0].message, Localized("menu_scene_cloud_upload_messsage"));
    EXPECT_EQ(dialog.opened[0].okText, Localized("menu_scene_cloud_btn_upload"));
    EXPECT_EQ(dialog.opened[0].cancelText, Localized("menu_scene_cloud_btn_cancle"));
    EXPECT_EQ(dialog.opened[0].seconds, -1.0f);
    // The popup may pass no cancel callback, and an empty one cannot be called.
    if (dialog.cancel)
        dialog.cancel();
    EXPECT_FALSE(dataFolder().Exists("cloud/cloud_save_info_v1")) << "Cancel uploads nothing";
    Click(popup.btnUpload);
    dialog.ok();
    // The upload goes on after ok has returned; the stored file is read only when no upload is
    // pending.
    ASSERT_TRUE(stepUntil([] { return CloudSaveManager::Instance()->PendingUploads() == 0; }, 1000));
    const std::string stored = dataFolder().Read("cloud/cloud_save_info_v1").value_or("");
    auto read = platform::json::readText<CloudSaveInfo>(stored);
    ASSERT_TRUE(read.hasValue()) << stored;
    ASSERT_TRUE(read.value().gameInfo);
    // Compared with a freshly built game as whole JSON, so a field lost on the way to the store or
    // back makes the texts differ.
    EXPECT_EQ(read.value().gameInfo->ToJson(), SavedGame(true).ToJson());
    // There was no local game log, and the record says so with a null instead of an empty log.
    EXPECT_EQ(read.value().gameLogInfo, nullptr);
    // The upload's synchronisation refreshed the page: the cloud side now shows the run too.
    EXPECT_NE(Text(popup.cloudInfoText).find("Run in progress: Hard, turn 12"), std::string::npos);
}

TEST_F(CloudPageTest, DownloadBacksUpAndReplacesOnlyTheFilesTheCopyHoldsThenOpensTheTitle) {
    // Kept as text, so that the backup can be compared with the original character by character.
    const std::string localGame = SavedGame(false).ToJson();
    dataFolder().Place(GameConstants::GAME_INFO_PATH, localGame);
    dataFolder().Place(GameConstants::GAME_LOG_PATH, R"({"version": 7, "Logs": []})");
    CloudSaveInfo cloud;
    // The copy holds only a game: the log placed above, the application record and the scores have
    // to stay as they are.
    cloud.gameInfo = std::make_shared<GameInfo>(SavedGame(true));
    ASSERT_TRUE(platform::CloudStore::Instance().SetString(CloudSaveManager::CloudSaveKey,
                                                           platform::json::write(cloud)));
    UIPopupSettings& popup = OpenCloudPage();
    const std::string appBefore = dataFolder().Read(GameConstants::APP_INFO_PATH).value_or("<none>");
    const std::string scoresBefore = dataFolder().Read(GameConstants::HIGHSCORE_INFO_PATH).value_or("<none>");
    clock().set(platform::DateTime(2024, 3, 5, 14, 7, 9, 0, platform::DateTimeKind::Utc));
    // Backups are named by local time: 14:07:09 UTC with one hour added gives 150709 in the file
    // name.
    clock().setLocalOffset(platform::TimeSpan(1, 0, 0));

    Click(popup.btnDownload);
    ASSERT_EQ(dialog.opened.size(), 1u);
    EXPECT_EQ(dialog.opened[0].message, Localized("menu_scene_cloud_download_messsage"));
    EXPECT_EQ(dialog.opened[0].okText, Localized("menu_scene_cloud_btn_download"));
    dialog.ok();
    // No frame is stepped after ok, so the backup and the replacement are finished before the
    // callback returns.
    EXPECT_EQ(dataFolder().Read("back/game_info_back_20240305_150709.json"), localGame);
    EXPECT_EQ(dataFolder().Read(GameConstants::GAME_INFO_PATH), SavedGame(true).ToJson());
    EXPECT_EQ(dataFolder().Read(GameConstants::GAME_LOG_PATH), R"({"version": 7, "Logs": []})");
    EXPECT_EQ(dataFolder().Read(GameConstants::APP_INFO_PATH).value_or("<none>"), appBefore);
    EXPECT_EQ(dataFolder().Read(GameConstants::HIGHSCORE_INFO_PATH).value_or("<none>"), scoresBefore);
    // A second download within the same second (the title is still loading) keeps the first
    // backup: the new one is numbered.
    dataFolder().Place(GameConstants::GAME_INFO_PATH, localGame);
    // Called directly, without the dialog. No frame has passed, so the clock still shows the same
    // second and both backups want the same name.
    EXPECT_TRUE(popup.ApplyCloudDataToLocalAndLoadScene(cloud));
    EXPECT_EQ(dataFolder().Read("back/game_info_back_20240305_150709.json"), localGame);
    EXPECT_EQ(dataFolder().Read("back/game_info_back_20240305_150709_1.json"), localGame);
    EXPECT_EQ(dataFolder().ListNames("back"),
              "game_info_back_20240305_150709.json game_info_back_20240305_150709_1.json");
    // The change of scene, unlike the files, needs frames to run before the title is loaded.
    SettleScreens();
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.back(), "TitleScene");
}

TEST_F(CloudPageTest, AFileThatCannotBeWrittenPutsBackTheReplacedOnesAndTheMenuStays) {
    const std::string localGame = SavedGame(false).ToJson();
    dataFolder().Place(GameConstants::GAME_INFO_PATH, localGame);
    // A folder where the game log belongs: neither its backup nor its write can succeed.
    std::filesystem::create_directories(dataFolder() / GameConstants::GAME_LOG_PATH / "x");
    UIPopupSettings& popup = OpenSettings();
    const std::string appBefore = dataFolder().Read(GameConstants::APP_INFO_PATH).value_or("<none>");
    CloudSaveInfo cloud;
    cloud.appInfo = std::make_shared<AppInfo>();
    // The current version lets the copy pass the check made beforehand; a record without a version
    // would be refused, and no file would be tried at all.
    cloud.appInfo->version = platform::version();
    cloud.gameInfo = std::make_shared<GameInfo>(SavedGame(true));
    // The log is the part that fails, because a folder occupies its path. The other two parts
    // could be written, which gives the popup something to put back.
    cloud.gameLogInfo = std::make_shared<GameLogInfo>();
    expectError("Error backing up or saving file: game_log.json");
    allowError("game_log.json");
    toast.posted.clear();
    EXPECT_FALSE(popup.ApplyCloudDataToLocalAndLoadScene(cloud));
    EXPECT_EQ(dataFolder().Read(GameConstants::GAME_INFO_PATH), localGame) << "put back from its backup";
    EXPECT_EQ(dataFolder().Read(GameConstants::APP_INFO_PATH).value_or("<none>"), appBefore);
    // One message for the whole attempt, and it names the file that failed.
    ASSERT_EQ(toast.posted.size(), 1u);
    EXPECT_NE(toast.posted[0].first.find("game_log.json"), std::string::npos) << toast.posted[0].first;
    SettleScreens();
    EXPECT_TRUE(loaded.empty()) << "the menu stays";
}

TEST_F(CloudPageTest, ACopyThatWouldBeReadAsAnotherPlayersIsRefusedBeforeAnyFileIsTouched) {
    struct Case {
        const char* name;
        // Spoils one thing in a copy that would otherwise be accepted, so the refusal can have no
        // other cause.
        std::function<void(CloudSaveInfo&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a newer application version",
         [](CloudSaveInfo& c) {
             c.appInfo = std::make_shared<AppInfo>();
             c.appInfo->version = "99.0.0";
         },
         "newer version"},
        {"an application record without a version",
         [](CloudSaveInfo& c) { c.appInfo = std::make_shared<AppInfo>(); }, "no version"},
        {"a saved game of a newer version", [](CloudSaveInfo& c) { c.gameInfo->version = "99.1"; },
         "newer version"},
        {"a board of five rows",
         [](CloudSaveInfo& c) {
             // Five rows of six cells: the width is right and only the number of rows is wrong.
             c.gameInfo->dungeonInfo->boardInfos = std::vector<std::vector<std::shared_ptr<BlockInfo>>>(
                 5, std::vector<std::shared_ptr<BlockInfo>>(6));
         },
         "not 6 x 6"},
        {"a row of seven cells",
         [](CloudSaveInfo& c) {
             c.gameInfo->dungeonInfo->boardInfos = std::vector<std::vector<std::shared_ptr<BlockInfo>>>(
                 6, std::vector<std::shared_ptr<BlockInfo>>(6));
             // Only the third row is too long, so looking at the first row or counting the rows
             // would not notice it.
             c.gameInfo->dungeonInfo->boardInfos[2].resize(7);
         },
         "not 6 x 6"},
    };
    UIPopupSettings& popup = OpenSettings();
    // The list covers the backup folder too, so a backup made before the refusal would change it.
    const std::string before = Files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudSaveInfo cloud;
        cloud.gameInfo = std::make_shared<GameInfo>(SavedGame(true));
        // A second part gives the copy another file that it could have written, had the refusal
        // come too late.
        cloud.highScoreInfo = std::make_shared<HighScoreInfo>();
        c.make(cloud);
        toast.posted.clear();
        EXPECT_FALSE(popup.ApplyCloudDataToLocalAndLoadScene(cloud));
        EXPECT_EQ(Files(), before);
        ASSERT_EQ(toast.posted.size(), 1u);
        EXPECT_NE(toast.posted[0].first.find(c.reason), std::string::npos) << toast.posted[0].first;
    }
    // A full board of a current copy passes.
    CloudSaveInfo good;
    good.gameInfo = std::make_shared<GameInfo>(SavedGame(true));
    // The cells are left null here: the shape of the board decides, and empty cells are no reason
    // for a refusal.
    good.gameInfo->dungeonInfo->boardInfos =
        std::vector<std::vector<std::shared_ptr<BlockInfo>>>(6, std::vector<std::shared_ptr<BlockInfo>>(6));
    // An empty text means no objection. Only the check is called, so this good copy is not applied
    // and no scene follows.
    EXPECT_EQ(UIPopupSettings::RefusalOf(good), "");
    SettleScreens();
    EXPECT_TRUE(loaded.empty());
}

TEST_F(CloudPageTest, ACloudCopyNamingATypeOutsideTheSavedRecordsIsNeverRead) {
    CloudSaveInfo cloud;
    cloud.gameInfo = std::make_shared<GameInfo>(SavedGame(true));
    // A special enemy is stored with the name of its type, which gives the text a type name to
    // exchange.
    cloud.gameInfo->dungeonInfo->waitingSpecialEnemyInfo = std::make_shared<PumpkinKingEnemyBlockInfo>();
    std::string text = platform::json::write(cloud);
    const size_t at = text.find("PumpkinKingEnemyBlockInfo");
    ASSERT_NE(at, std::string::npos) << text;
    // The name is exchanged in the finished text, because the writer only produces names of types
    // it was given.
    text.replace(at, std::string("PumpkinKingEnemyBlockInfo").size(), "System.Diagnostics.Process");
    ASSERT_TRUE(platform::CloudStore::Instance().SetString(CloudSaveManager::CloudSaveKey, text));
    allowError("CloudSaveManager: the cloud record cannot be read");
    UIPopupSettings& popup = OpenCloudPage();
    const std::string before = Files();
    // The record is dropped as a whole: nothing of the game around the unknown type is kept, and
    // the page looks as if there were no copy.
    EXPECT_FALSE(popup.cloudSaveInfo1.has_value());
    EXPECT_EQ(Text(popup.cloudInfoText), "No data");
    Click(popup.btnDownload);
    // Confirming the download now has nothing to apply, so no scene is loaded and the list of
    // files stays the same.
    dialog.ok();
    SettleScreens();
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(Files(), before);
}

} // namespace
