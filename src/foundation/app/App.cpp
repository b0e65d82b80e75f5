/*
 * Boots the game and then connects loaded screens to their controllers. Start loads the tables,
 * settles the saved files against the running version and opens the first screen; after that,
 * control returns through HandleSceneLoadComplete, which finds the screen's entry in the installed
 * table and runs its init. The Initialize...Scene methods cast the general parameter record to the
 * type their controller expects. The isNewUser flag set during the version check later decides how
 * the title screen treats the preferences.
 */
#include "foundation/app/App.h"

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/app/ScreenControllers.h"
#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/VersionComparer.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameLogAnalytics.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/game/Settlement.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/EventParams.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/SavedFile.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"
#include "platform/Version.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"

namespace morvane {

using platform::SavedFile;
using platform::Storage;

App* App::Instance = nullptr;

namespace {
const bool appRegistered = platform::Singletons::Register("App", [] { App::Instance = nullptr; });

void writeSavedFile(const char* path, const std::string& text) {
    (void)SavedFile::Write(path, text); // a failure is reported by the write
}

// Hands the loaded screen's controller its Init call, or reports that the screen has none.
template <class T, class... Args> void initController(const char* controller, Args&&... args) {
    if (auto* c = platform::Runtime::Instance().findObjectOfType<T>(true))
        c->Init(std::forward<Args>(args)...);
    else
        Debug::LogError(std::string("The loaded screen has no ") + controller);
}
} // namespace

// The slot is built on the first call, so installing the table does not depend on the order in
// which static objects are constructed.
Slot<const IScreenTable>& App::Screens() {
    static Slot<const IScreenTable> slot;
    return slot;
}

void App::Awake() {
    Instance = this;
    platform::Application::setTargetFrameRate(targetFrameRate);
    platform::Application::setRunInBackground(true);
    object().dontDestroyOnLoad();
    LocalizationManager::Instance().Init();
}

void App::Start() {
    LoadDatas();
    FinishInterruptedSettlement();
    CheckAppVersion();
    BalanceManager::Instance().InitializeAllDifficulties();
    // Set before LoadScene below, so that the first screen's completion is handled too. The
    // callback holds a bare pointer to this object, which dontDestroyOnLoad keeps across screen
    // changes.
    SceneTransitionManager::Instance().onLoadComplete = [this](const std::string& name,
                                                               SceneParameters param) {
        HandleSceneLoadComplete(name, std::move(param));
    };
    SceneTransitionManager::Instance().LoadScene(firstScene, false, nullptr, true);
}

void App::LoadDatas() {
    DataManager::Instance().LoadAllData();
}

// The app info file alone decides: without it the player counts as new, even if other saved files
// exist.
void App::CheckAppVersion() {
    if (Storage::Instance().Exists(GameConstants::APP_INFO_PATH))
        HandleExistingUser();
    else
        InitializeNewUser();
}

void App::HandleExistingUser() {
    AppInfo appInfo;
    if (SavedFile::ReadRecord(GameConstants::APP_INFO_PATH, appInfo) != SavedFile::Read::Parsed) {
        InitializeNewUser();
        return;
    }
    const std::string running = platform::version();
    // Stays empty both when the record has no version and when the texts cannot be compared, so
    // one branch below handles both.
    std::optional<int> compared;
    if (appInfo.version)
        compared = VersionComparer::TryCompareVersions(*appInfo.version, running);
    if (!compared) {
        // A version that is no dotted number says nothing about the files: kept aside, new player.
        SavedFile::KeepDamagedFileAside(GameConstants::APP_INFO_PATH, "the stored version \"" +
                                                                          appInfo.version.value_or("null") +
                                                                          "\" is not a version");
        InitializeNewUser();
        return;
    }
    // Equal versions leave all saved files untouched; this is the usual launch.
    if (*compared == 0)
        return;
    // Here the stored version is ahead of the running one, for example 1.2.0 stored and 1.1.0
    // running. Such files are not converted backwards; the player starts as new.
    if (*compared > 0) {
        InitializeNewUser();
        return;
    }

    UpdateToLatestVersion(appInfo);

    auto gameInfo = std::make_shared<GameInfo>();
    // From here on the saved files are handled one by one, and one that does not parse is skipped
    // without stopping those after it.
    if (SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *gameInfo) == SavedFile::Read::Parsed)
        UpdateToLatestVersion(gameInfo);

    HighScoreInfo highScoreInfo;
    // This read only tests that the file parses; the score keeper loads the values again for
    // itself.
    if (SavedFile::ReadRecord(GameConstants::HIGHSCORE_INFO_PATH, highScoreInfo) == SavedFile::Read::Parsed)
        UpdateToLatestVersion(highScoreInfo);

    GameLogInfo gameLog;
    if (SavedFile::ReadRecord(GameConstants::GAME_LOG_PATH, gameLog) == SavedFile::Read::Parsed) {
        const int runningNumber = ConvertVersionToInt(running);
        // Compared as plain numbers: with 1.0.6 running, a log stamped 105 is restamped 106, while
        // one at 106 or higher is not written.
        if (gameLog.version < runningNumber) {
            // The log keeps its lines and is stamped with the running version number.
            gameLog.version = runningNumber;
            writeSavedFile(GameConstants::GAME_LOG_PATH, gameLog.ToJson());
        }
    }
}

// The flag makes InitializeTitleScene write default settings in place of the preferences cleared
// here. Writing the app info last replaces any older record, so the next launch finds a file with
// the running version.
void App::InitializeNewUser() {
    isNewUser = true;
    // The player is treated as new, but an older saved game is kept in the backup folder.
    if (Storage::Instance().Exists(GameConstants::GAME_INFO_PATH))
        SavedFile::MoveToBackup(GameConstants::GAME_INFO_PATH, GameConstants::BACKUP_FOLDER);
    PlayerPrefsManager::Instance().ClearAll();
    CreateNewAppInfoAndSaveFile();
}

void App::UpdateToLatestVersion(AppInfo& appInfo) {
    appInfo.version = platform::version();
    SaveAppInfo(appInfo);
}

void App::UpdateToLatestVersion(std::shared_ptr<GameInfo> gameInfo) {
    // SaveGameInfo takes no record, so the game manager must be given this one before the save.
    GameManager::Instance().SetGameInfo(gameInfo);
    gameInfo->version = platform::version();
    // A failed save is logged and goes no further, so the remaining files are still brought up to
    // date and the game still starts.
    try {
        GameManager::Instance().SaveGameInfo();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("game_info.json could not be brought up to date: ") + e.what());
    }
}

void App::UpdateToLatestVersion(HighScoreInfo& /*highScoreInfo*/) {
    // The score keeper reads the same file and writes it anew with the running version.
    ScoreManager& scores = ScoreManager::Instance();
    // The scores must be loaded before the save, which would otherwise write whatever the keeper
    // held at that moment.
    scores.LoadHighScore();
    try {
        scores.SaveHighScore();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("highscore_info.json could not be brought up to date: ") + e.what());
    }
}

void App::CreateNewAppInfoAndSaveFile() {
    AppInfo appInfo;
    appInfo.version = platform::version();
    SaveAppInfo(appInfo);
}

void App::SaveAppInfo(const AppInfo& appInfo) {
    writeSavedFile(GameConstants::APP_INFO_PATH, appInfo.ToJson());
}

int App::ConvertVersionToInt(const std::string& version) {
    return GameLogAnalytics::ConvertVersionToInt(version);
}

void App::HandleSceneLoadComplete(const std::string& sceneName, SceneParameters param) {
    // Set anew after a load because the loading screen puts the scale at 1 while it shows. It
    // comes before init, so the controller starts at the game's speed.
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
    // With no table installed, any scene name counts as unknown and ends in the warning below.
    const IScreenTable* screens = Screens().Get();
    const ScreenEntry* screen = screens ? screens->Find(sceneName) : nullptr;
    // Screens that set themselves up (the logo, the loading and the test screens) have no Init.
    if (!screen)
        Debug::LogWarning("Unknown scene: " + sceneName);
    else if (screen->init)
        screen->init(*this, std::move(param));
}

void App::InitializeTitleScene() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    if (isNewUser) {
        prefs.SetFloat("sfx_vol", 1.0f);
        prefs.SetFloat("music_vol", 1.0f);
        prefs.SetInt("haptic_feedback", 1);
        prefs.SetFloat("game_speed", 1.5f);
        prefs.SetInt("semi-auto", 0);
        prefs.SetInt("background-fx", 1);
        platform::Haptics::Instance().SetEnabled(true);
    } else {
        // A missing volume key reads as 0, which is silence, while a missing speed falls back to
        // 1.5.
        platform::Audio::Instance().SetSoundVolume(prefs.GetFloat("sfx_vol", 0.0f));
        platform::Audio::Instance().SetMusicVolume(prefs.GetFloat("music_vol", 0.0f));
        // This only stores the speed; HandleSceneLoadComplete has already set the scale for this
        // screen and passes the new value on at the next load.
        GameManager::timeScale = prefs.GetFloat("game_speed", 1.5f);
        // The setting is a number and 1 alone means on, so a missing key leaves haptics off.
        platform::Haptics::Instance().SetEnabled(prefs.GetInt("haptic_feedback", 0) == 1);
    }
    initController<ITitleMain>("TitleMain");
}

void App::InitializeMenuScene() {
    initController<IMenuMain>("MenuMain");
}

void App::InitializeHomeScene(SceneParameters param) {
    // The cast gives null both for a missing record and for one of another type; the check is
    // needed because prevSceneName is read below.
    auto home = std::dynamic_pointer_cast<HomeSceneParam>(param);
    if (!home) {
        Debug::LogError("The home screen was opened without its HomeSceneParam");
        return;
    }
    Debug::Log(home->prevSceneName);
    initController<IHomeMain>("HomeMain", home);
}

// Unlike the home screen, a null or mistyped record is passed on as null, so Init has to cope with
// it. The edit, game and result screens work the same way.
void App::InitializeStoryScene(SceneParameters param) {
    initController<IStorySceneMain>("StorySceneMain", std::dynamic_pointer_cast<GameSceneParam>(param));
}

void App::InitializeEditScene(SceneParameters param) {
    initController<IEditMain>("EditMain", std::dynamic_pointer_cast<EditSceneParam>(param));
}

void App::InitializeGameScene(SceneParameters param) {
    initController<IGameMain>("GameMain", std::dynamic_pointer_cast<GameSceneParam>(param));
}

void App::InitializeResultScene(SceneParameters param) {
    initController<IResultMain>("ResultMain", std::dynamic_pointer_cast<GameResultParam>(param));
}

void App::InitializeScoresScene() {
    // This screen gets no parameter record, so the difficulty comes from the game manager's
    // current value.
    initController<IScoreMain>("ScoreMain", GameManager::Instance().Difficulty);
}

void App::InitializeGlobalRankScene() {
    initController<IGlobalRankMain>("GlobalRankMain");
}

void App::InitializeGameLogScene(SceneParameters param) {
    // The record is checked because its res member is read below; res itself is passed on
    // unchecked and may be null.
    auto rank = std::dynamic_pointer_cast<GlobalRankMainParam>(param);
    if (!rank) {
        Debug::LogError("The game-log screen was opened without its GlobalRankMainParam");
        return;
    }
    initController<IGameLogMain>("GameLogMain", rank->res);
}

void App::InitializeBlockGuideScene() {
    initController<IBlockGuideMain>("BlockGuideMain");
}

} // namespace morvane
