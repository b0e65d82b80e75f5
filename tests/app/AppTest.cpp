/*
 * Boots the whole game in a test world and checks what start-up does to saved files, preferences
 * and scenes. A test places its files first, boots, steps frames until the title screen reports
 * itself in the log, and then compares the stored text. The later tests go on from the title to
 * other screens through the transition manager and judge them by their log lines, game speed and
 * active scene. The fixture records each loaded scene with its time.
 */
#include <gtest/gtest.h>

#include "World.h"
#include "boot/GameBoot.h"
#include "foundation/app/App.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/ResourceText.h"
#include "foundation/game/GameManager.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Scenes.h"
#include "platform/Version.h"
#include "platform/services/Haptics.h"

using namespace morvane;
using platform::SceneManager;

namespace {

// The versions around the running one (the build's version is the only source of it).
std::string olderVersion() {
    const std::string& v = platform::version();
    // The fallback covers a build whose own version is 0.0.0, since the usual answer would then
    // equal the running version rather than lie below it.
    return v == "0.0.0" ? "-1" : "0.0.0";
}
// Stands for a save written by a later build, so it has to stay above any version the game really
// carries.
const char* kNewerVersion = "999.0";

class AppTest : public test::World {
protected:
    void SetUp() override {
        World::SetUp();
        ResourceText::SetSource(ResourceText::FolderSource(MORVANE_SOURCE_RESOURCES));
        // The fixture itself is the key of the subscription, and TearDown uses the same key to
        // remove it. Without that the callback would go on pointing at a destroyed fixture.
        SceneManager::Instance().SubscribeSceneLoaded(
            this, [this](const std::string& name, platform::LoadSceneMode) {
                loaded.push_back(name);
                // Filled in step with the names, so the same index in both lists describes one
                // scene load.
                loadedAt.push_back(runtime().time());
            });
    }
    void TearDown() override {
        // Undone in reverse order of SetUp, with the base world going last because the
        // subscription was made on top of it.
        SceneManager::Instance().UnsubscribeSceneLoaded(this);
        ResourceText::SetSource({});
        World::TearDown();
    }
    void boot() {
        InstallGameBoot();
        bootGame();
    }
    // Boots and runs until the title screen's controller was set up.
    void bootToTitle() {
        boot();
        ASSERT_TRUE(stepUntil(
            [] { return platform::Log::CapturedContains(platform::LogLevel::Debug, "TitleMain.Init"); },
            1000));
    }
    // An absent file reads as a marker text, so a comparison with real content fails visibly
    // instead of matching an empty string.
    std::string file(const char* name) { return dataFolder().Read(name).value_or("<absent>"); }
    // Spells out the exact layout the game writes, line breaks and indentation included, because
    // the tests compare whole files.
    std::string appInfo(const std::string& version) { return "{\n  \"version\": \"" + version + "\"\n}"; }
    std::string storedKeys() {
        return platform::Preferences::Instance().GetString("PlayerPrefsKeys", "<absent>");
    }

    std::vector<std::string> loaded;
    std::vector<double> loadedAt;
};

TEST_F(AppTest, FirstLaunchOnEmptyStorage) {
    boot();
    step(); // App starts: new player
    EXPECT_TRUE(App::Instance->isNewUser);
    EXPECT_EQ(file(GameConstants::APP_INFO_PATH), appInfo(platform::version()));
    EXPECT_FALSE(dataFolder().Exists(GameConstants::GAME_INFO_PATH));
    EXPECT_EQ(storedKeys(), "{\"keys\":[]}");
    // Dropping the values held in memory makes the next read come from storage, which proves that
    // the empty key list was saved and not just set.
    platform::Preferences::Instance().Unload(); // what the file holds
    EXPECT_EQ(storedKeys(), "{\"keys\":[]}");

    ASSERT_TRUE(stepUntil(
        [] { return platform::Log::CapturedContains(platform::LogLevel::Debug, "TitleMain.Init"); }, 1000));
    // Logo, then the title without the loading screen; the logo shows 0.5 + 1.6 + 0.5 s.
    EXPECT_EQ(loaded, (std::vector<std::string>{"LogoScene", "TitleScene"}));
    // The waits add up to 2.6 s, and the upper bound leaves 0.1 s for the change of scene and for
    // whole frames.
    EXPECT_GE(loadedAt[1] - loadedAt[0], 2.6);
    EXPECT_LT(loadedAt[1] - loadedAt[0], 2.7);

    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // The fallbacks passed in these checks differ from the expected values, such as 0 against 1 or
    // 9 against 0, so a key that was never seeded fails the test.
    EXPECT_EQ(prefs.GetFloat("sfx_vol", 0), 1.0f);
    EXPECT_EQ(prefs.GetFloat("music_vol", 0), 1.0f);
    EXPECT_EQ(prefs.GetInt("haptic_feedback", 0), 1);
    EXPECT_EQ(prefs.GetFloat("game_speed", 0), 1.5f);
    EXPECT_EQ(prefs.GetInt("semi-auto", 9), 0);
    EXPECT_EQ(prefs.GetInt("background-fx", 0), 1);
    EXPECT_EQ(prefs.GetType("semi-auto"), PlayerPrefsManager::ValueType::Int);
    // The six keys are exactly the settings checked above, so an additional seeded setting has to
    // be added here too.
    EXPECT_EQ(prefs.GetAllKeys().size(), 6u);
    EXPECT_TRUE(platform::Haptics::Instance().Enabled());
    EXPECT_EQ(runtime().timeScale(), GameManager::timeScale);

    stepFrames(200); // nothing more happens by itself
    EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(AppTest, SameVersionChangesNothing) {
    // Written without spaces or line breaks, so that a needless rewrite in another layout would
    // show up as a difference.
    const std::string game = "{\"version\":\"" + platform::version() + "\",\"isTutorial\":true}";
    dataFolder().Place(GameConstants::APP_INFO_PATH, appInfo(platform::version()));
    dataFolder().Place(GameConstants::GAME_INFO_PATH, game);
    dataFolder().Place(GameConstants::GAME_LOG_PATH, "{\"version\":1,\"Logs\":[]}");
    platform::Preferences::Instance().SetFloat("game_speed", 2.0f);
    platform::Preferences::Instance().SetInt("haptic_feedback", 0);
    platform::Preferences::Instance().SetString("JWT", "kept");
    // Saved before the boot, so that start-up finds these settings as an earlier session would
    // have left them.
    ASSERT_TRUE(platform::Preferences::Instance().Save());
    bootToTitle();
    EXPECT_FALSE(App::Instance->isNewUser);
    EXPECT_EQ(file(GameConstants::APP_INFO_PATH), appInfo(platform::version()));
    EXPECT_EQ(file(GameConstants::GAME_INFO_PATH), game);
    EXPECT_EQ(file(GameConstants::GAME_LOG_PATH), "{\"version\":1,\"Logs\":[]}");
    EXPECT_EQ(platform::Preferences::Instance().GetString("JWT"), "kept");
    // The stored settings are applied rather than seeded.
    EXPECT_EQ(GameManager::timeScale, 2.0f);
    EXPECT_FALSE(platform::Haptics::Instance().Enabled());
    // A setting that was not stored stays absent, which shows that the defaults are seeded for new
    // players and not filled in for returning ones.
    EXPECT_FALSE(PlayerPrefsManager::Instance().HasKey("sfx_vol"));
}

TEST_F(AppTest, OlderVersionBringsEverySavedFileUpToDate) {
    const std::string old = olderVersion();
    // The game log stores its version as a plain number, unlike the other files, so the running
    // version is converted for the comparison.
    const int runningNumber = App::ConvertVersionToInt(platform::version());
    dataFolder().Place(GameConstants::APP_INFO_PATH, appInfo(old));
    dataFolder().Place(GameConstants::GAME_INFO_PATH,
                       "{\"version\":\"" + old +
                           "\",\"unlockedClassInfos\":[],\"isTutorial\":true,\"dicTutorial\":{\"a\":true}}");
    dataFolder().Place(GameConstants::HIGHSCORE_INFO_PATH,
                       "{\"version\":\"" + old +
                           "\",\"scoreInfos\":[{\"classType\":100,\"raceType\":100,\"score\":5,"
                           "\"skillIds\":[2015],\"currentTime\":\"2024-01-01 10:00:00\"}]}");
    // One below the running number is the nearest value that still counts as older.
    dataFolder().Place(GameConstants::GAME_LOG_PATH,
                       "{\"version\":" + std::to_string(runningNumber - 1) + ",\"Logs\":[\"1,2\",\"3,4\"]}");
    bootToTitle();
    EXPECT_FALSE(App::Instance->isNewUser);
    EXPECT_EQ(file(GameConstants::APP_INFO_PATH), appInfo(platform::version()));
    // The rewritten file carries the running version and gains the fields it lacked as null, while
    // the tutorial values survive.
    EXPECT_EQ(file(GameConstants::GAME_INFO_PATH),
              "{\"version\":\"" + platform::version() +
                  "\",\"unlockedClassInfos\":[],\"characterInfo\":null,\"lastPlayedCharacterInfo\":null,"
                  "\"dungeonInfo\":null,\"isTutorial\":true,\"dicTutorial\":{\"a\":true}}");
    // Only the version and the skill list are looked for here, so the test does not depend on the
    // rest of the file's layout.
    EXPECT_NE(file(GameConstants::HIGHSCORE_INFO_PATH).find("\"version\":\"" + platform::version() + "\""),
              std::string::npos);
    EXPECT_NE(file(GameConstants::HIGHSCORE_INFO_PATH).find("\"skillIds\":[2015]"), std::string::npos);
    // The log comes back indented with its entries in their old order, which differs from the
    // compact text placed above.
    EXPECT_EQ(file(GameConstants::GAME_LOG_PATH), "{\n  \"version\": " + std::to_string(runningNumber) +
                                                      ",\n  \"Logs\": [\n    \"1,2\",\n    \"3,4\"\n  ]\n}");
    // Checks the loaded object as well as the file, since both have to agree after the upgrade.
    ASSERT_TRUE(GameManager::Instance().GetGameInfo());
    EXPECT_TRUE(GameManager::Instance().GetGameInfo()->isTutorial);
}

TEST_F(AppTest, AGameLogStampedWithTheRunningVersionOrLaterIsNotRewritten) {
    const int runningNumber = App::ConvertVersionToInt(platform::version());
    // The older app version makes the upgrade run, so the log is left alone because of its own
    // number and not because the upgrade was skipped.
    dataFolder().Place(GameConstants::APP_INFO_PATH, appInfo(olderVersion()));
    const std::string log = "{\"version\":" + std::to_string(runningNumber) + ",\"Logs\":[\"x\"]}";
    dataFolder().Place(GameConstants::GAME_LOG_PATH, log);
    bootToTitle();
    EXPECT_EQ(file(GameConstants::GAME_LOG_PATH), log);
    EXPECT_FALSE(dataFolder().Exists(GameConstants::GAME_INFO_PATH)); // a missing file stays missing
}

TEST_F(AppTest, NewerOrMissingVersionTreatsThePlayerAsNewButKeepsTheSavedGame) {
    struct Case {
        const char* name;
        bool withAppInfo;
    };
    for (const Case c : {Case{"newer saved version", true}, Case{"no app_info.json", false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so the world is taken down and set up again to keep files
        // and preferences of one case out of the next. The last SetUp is matched by the fixture's
        // own TearDown.
        TearDown();
        SetUp();
        if (c.withAppInfo)
            dataFolder().Place(GameConstants::APP_INFO_PATH, appInfo(kNewerVersion));
        dataFolder().Place(GameConstants::GAME_INFO_PATH, "{\"version\":\"x\"}");
        dataFolder().Place(GameConstants::HIGHSCORE_INFO_PATH, "{\"version\":\"x\",\"scoreInfos\":[]}");
        // A preference that start-up does not seed, so its absence afterwards shows that the old
        // preferences were cleared.
        platform::Preferences::Instance().SetString("Language", "kr");
        ASSERT_TRUE(platform::Preferences::Instance().Save());
        bootToTitle();
        EXPECT_TRUE(App::Instance->isNewUser);
        EXPECT_FALSE(dataFolder().Exists(GameConstants::GAME_INFO_PATH));
        // The saved game is moved to the backup folder with its content unchanged. The name holds
        // a literal time stamp, so it matches only while the test world's clock gives that moment.
        EXPECT_EQ(dataFolder().Read("back/game_info_back_20240305_120000.json").value_or(""),
                  "{\"version\":\"x\"}");
        // The high scores stay in place untouched, even with a version text that is no number.
        EXPECT_EQ(file(GameConstants::HIGHSCORE_INFO_PATH), "{\"version\":\"x\",\"scoreInfos\":[]}");
        EXPECT_EQ(file(GameConstants::APP_INFO_PATH), appInfo(platform::version()));
        EXPECT_FALSE(PlayerPrefsManager::Instance().HasKey("Language"));
        EXPECT_EQ(PlayerPrefsManager::Instance().GetAllKeys().size(), 6u); // seeded by the title step
    }
}

TEST_F(AppTest, DamagedSavedFilesAreKeptAsideAndStartUpGoesOn) {
    struct Case {
        const char* name;
        const char* damaged;
        bool newUser;
    };
    const Case kCases[] = {
        {"app_info.json", GameConstants::APP_INFO_PATH, true},
        {"game_info.json", GameConstants::GAME_INFO_PATH, false},
        {"highscore_info.json", GameConstants::HIGHSCORE_INFO_PATH, false},
        {"game_log.json", GameConstants::GAME_LOG_PATH, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The older version leads start-up through the upgrade, which reads the other files. In
        // the first case the next line overwrites this file with the damaged text.
        dataFolder().Place(GameConstants::APP_INFO_PATH, appInfo(olderVersion()));
        dataFolder().Place(c.damaged, "{\"version\": broken");
        // Announced before the boot, because the error is logged while start-up runs.
        expectError("cannot be read");
        bootToTitle();
        EXPECT_EQ(App::Instance->isNewUser, c.newUser);
        // The app info is the exception: start-up writes a fresh one at the same path, so it
        // exists again by now.
        if (c.damaged != GameConstants::APP_INFO_PATH) {
            EXPECT_FALSE(dataFolder().Exists(c.damaged));
        }
        EXPECT_EQ(dataFolder().Read(std::string(c.damaged) + ".20240305_120000.damaged").value_or(""),
                  "{\"version\": broken");
        EXPECT_EQ(file(GameConstants::APP_INFO_PATH), appInfo(platform::version()));
        // The list of scenes is not cleared between cases and keeps growing, so only its last
        // entry belongs to the current one.
        EXPECT_EQ(loaded.back(), "TitleScene");
    }
}

TEST_F(AppTest, MalformedStoredVersionIsTreatedAsDamaged) {
    // The file is well formed and only the version inside is unreadable, yet it is set aside like
    // a file that cannot be parsed.
    dataFolder().Place(GameConstants::APP_INFO_PATH, appInfo("x.1"));
    expectError("is not a version");
    bootToTitle();
    EXPECT_TRUE(App::Instance->isNewUser);
    EXPECT_TRUE(dataFolder().Exists("app_info.json.20240305_120000.damaged"));
}

TEST_F(AppTest, DispatchHandsEachScreenItsRecord) {
    bootToTitle();
    GameManager::Instance().Difficulty = eDifficulty::Hard;
    // Makes the scene loadable while no screen handles it, so the load succeeds and the dispatch
    // reaches its report of an unknown scene.
    SceneManager::Instance().RegisterScene("OtherScene", [] {});
    struct Case {
        const char* screen;
        SceneParameters param;
        const char* logged;
        bool runsAtSpeedOne = false; // the screen's own start sets the speed to 1 (the records' too)
    };
    const Case kCases[] = {
        {"ScoresScene", std::make_shared<GameSceneParam>(true), "ScoreMain.Init 2", true},
        {"StoryScene", nullptr, "StorySceneMain.Init without a record", true},
        {"EditScene", std::make_shared<EditSceneParam>(), "EditMain.Init", true},
        {"MenuScene", nullptr, "MenuMain.Init", true},
        {"BlockGuideScene", nullptr, "BlockGuideMain.Init"},
        {"GlobalRankScene", nullptr, "GlobalRankMain.Init", true},
        {"OtherScene", nullptr, "Unknown scene: OtherScene"},
        // The home screen's start sets the game speed again.
        {"HomeScene", std::make_shared<HomeSceneParam>(), "HomeMain.Init"},
        {"GameLogScene", std::make_shared<GlobalRankMainParam>(), "GameLogMain.Init without an answer", true},
        {"ResultScene", std::make_shared<GameSceneParam>(), "ResultMain.Init without a record", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.screen);
        // Without this, a line logged by an earlier case could satisfy the check below.
        platform::Log::ClearCaptured();
        // Starting from 0 proves that the change of scene set the speed, since neither expected
        // value could be left over from before.
        runtime().setTimeScale(0.0f);
        SceneTransitionManager::Instance().LoadScene(c.screen, true, c.param, true);
        ASSERT_TRUE(stepUntil([&] { return !SceneTransitionManager::Instance().IsBusy(); }, 200));
        // Either level is accepted, because the table mixes ordinary start messages with reports
        // of something absent.
        EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Debug, c.logged) ||
                    platform::Log::CapturedContains(platform::LogLevel::Warning, c.logged));
        EXPECT_EQ(runtime().timeScale(), c.runsAtSpeedOne ? 1.0f : GameManager::timeScale);
    }
}

TEST_F(AppTest, ScreensThatRequireTheirRecordReportItsAbsence) {
    bootToTitle();
    expectError("without its HomeSceneParam");
    expectError("without its GlobalRankMainParam");
    for (const char* screen : {"HomeScene", "GameLogScene"}) {
        // Both screens get a record of the wrong type, which has to be reported just like a record
        // that is not there at all.
        SceneTransitionManager::Instance().LoadScene(screen, true, std::make_shared<GameSceneParam>(), false);
        ASSERT_TRUE(stepUntil([&] { return !SceneTransitionManager::Instance().IsBusy(); }, 200));
    }
    // The start message must be absent as well, so the screen did not go on after reporting the
    // error.
    EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Debug, "HomeMain.Init"));
    EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Debug, "GameLogMain.Init"));
    // The game screen with another screen's record, then with its record but no hero to play.
    expectError("without its GameSceneParam");
    expectError("the saved game holds no hero");
    // The first record has the wrong type and the second the right one, so the second gets past
    // the type check and fails on the absent hero instead.
    for (SceneParameters param : {SceneParameters(std::make_shared<HomeSceneParam>()),
                                  SceneParameters(std::make_shared<GameSceneParam>(true))}) {
        SceneTransitionManager::Instance().LoadScene("GameScene", true, param, false);
        ASSERT_TRUE(stepUntil([&] { return !SceneTransitionManager::Instance().IsBusy(); }, 200));
    }
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MenuScene") << "no hero: back to the menu";
}

TEST_F(AppTest, VersionNumbers) {
    // The parts combine as decimal digits, so 1.0.6 gives 106 and 0.1.0 gives 10.
    EXPECT_EQ(App::ConvertVersionToInt("1.0.6"), 106);
    EXPECT_EQ(App::ConvertVersionToInt("0.1.0"), 10);
    // Text that is no version gives 0 instead of an exception, and so does an empty string.
    EXPECT_EQ(App::ConvertVersionToInt("1.x"), 0);
    EXPECT_EQ(App::ConvertVersionToInt(""), 0);
}

} // namespace
