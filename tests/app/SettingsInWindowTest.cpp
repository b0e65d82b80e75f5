#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "WindowDrive.h"

namespace {

using namespace morvane::test;

// The game under a time limit, taking its picture itself at the moment the options name (and
// quitting then); by hand from the logo to the menu and its Settings button. Points are the
// popup's and the menu's layout (reference 1080 x 1920, from the centre, y up).
std::string Drive(const std::string& shot, const std::string& moment, const std::string& actions) {
    return "#!/bin/sh\ntimeout 200 \"$GAME\" --data-dir \"$DIR\" --frames 100000 --screenshot \"$DIR/" +
           shot + "\" " + moment + " > \"$DIR/game.out\" 2>&1 &\npid=$!\n" + kScreenDriveHelpers +
           kTitleToMenu + "at -350 -510\nwait_log UIPopupSettings.Open\nsleep 0.6\n" + actions +
           "\nwait $pid\necho \"game exit $?\"\n";
}

// A click a quarter along the music bar, one on the haptic box, one on Français; Close (the
// preferences are copied aside once written), then Settings again for the picture.
const std::string kChangeAndClose = Drive(
    "settings.png",
    "--screenshot-on UIPopupSettings.Open --screenshot-on UIPopupSettings.Open --screenshot-after 1", R"(
at 115 700; sleep 0.4
at -400 360; sleep 0.4
at 0 -60; sleep 0.8
at 440 840
wait_log "UIPopupSettings.Close"
# The game goes on running: only Close can have written the file by then.
i=0; until grep -q '"haptic_feedback": 0' "$DIR/preferences.json" || [ $i -ge 50 ]; do sleep 0.1; i=$((i + 1)); done
cp "$DIR/preferences.json" "$DIR/prefs-closed.json"
at -350 -510
)");

// The cloud page slid in over the stored copy, pictured once the read's toast has gone.
const std::string kCloudPage = Drive(
    "cloud.png", "--screenshot-on 'UIPopupSettings.UpdateCloudSaveUI: cloud read' --screenshot-after 3.5", R"(
at 0 -740
)");

// The cloud page, then Download and the dialog's OK: the title comes back. A loaded machine
// may take a click before the toast over the page has gone: each is given again until the
// game says it was taken.
const std::string kDownload =
    Drive("title.png",
          "--screenshot-on 'UIPopupSettings.UpdateCloudSaveUI: cloud read' --screenshot-on TitleMain.Init "
          "--screenshot-after 1",
          R"(
at 0 -740
wait_log "UIPopupSettings.UpdateCloudSaveUI: cloud read"
sleep 3.5
n=0; until grep -q "asking before the download" "$DIR/game.out" || [ $n -ge 10 ]; do at 230 -520; sleep 1.5; n=$((n + 1)); done
sleep 1
n=0; until grep -q "the title opens" "$DIR/game.out" || [ $n -ge 10 ]; do at 210 -200; sleep 1.5; n=$((n + 1)); done
)");

class SettingsInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
        dir = SavedRunFolder("settings", "SavedRun");
        // A returning English player with the volumes at their top; the cloud holds an older
        // copy: the saved game with one class at level 4 and no run.
        std::ofstream(dir / "preferences.json") << R"({
  "PlayerPrefsKeys": "{\"keys\":[\"Language\",\"music_vol\",\"sfx_vol\",\"game_speed\",\"haptic_feedback\"]}",
  "Language": "en", "Language_type": "String",
  "music_vol": 1.0, "music_vol_type": "Float",
  "sfx_vol": 1.0, "sfx_vol_type": "Float",
  "game_speed": 1.5, "game_speed_type": "Float",
  "haptic_feedback": 1, "haptic_feedback_type": "Int"
})";
        std::filesystem::create_directories(dir / "cloud");
        std::ofstream(dir / "cloud" / "cloud_save_info_v1")
            << R"({"appInfo": null, "gameInfo": )" << kCloudGame
            << R"(, "gameLogInfo": null, "highScoreInfo": null,
            "createdAt": "2024-03-05T14:07:09Z"})";
#endif
    }
    void TearDown() override {
        KeepPictures(dir, "settings-screenshots", {"settings.png", "cloud.png", "title.png"}, HasFailure());
    }
    static constexpr const char* kCloudGame =
        R"({"version": "0.0.1", "unlockedClassInfos": [{"classType": 105, "raceType": 105, "overrideRaceType": -1,
            "level": 4, "availableSkillChanges": 0, "isRaceChangeLocked": false, "playCount": 2,
            "killedEnemyCount": 9, "flaskInfos": null, "skillPool": null}], "characterInfo": null,
            "lastPlayedCharacterInfo": null, "dungeonInfo": null, "isTutorial": false, "dicTutorial": {}})";
    std::filesystem::path dir;
};

TEST_F(SettingsInWindow, RealClicksChangeTheSettingsAndCloseStoresThem) {
#ifdef MORVANE_HAVE_SDL
    const auto r = RunUnderXvfb(dir, kChangeAndClose);
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    const std::string closed = ReadText(dir / "prefs-closed.json");
    ASSERT_FALSE(closed.empty()) << r.output << game;
    EXPECT_NE(closed.find("\"haptic_feedback\": 0"), std::string::npos) << closed;
    EXPECT_NE(closed.find("\"Language\": \"fr\""), std::string::npos) << closed;
    const double music = JsonNumber(closed, "music_vol");
    EXPECT_GT(music, 0.2) << closed;
    EXPECT_LT(music, 0.3) << closed;
    const Picture shot = LoadPicture(dir / "settings.png");
    EXPECT_GT(shot.width, 0);
#endif
}

TEST_F(SettingsInWindow, TheCloudPageComparesTheStoredCopyWithTheLocalFiles) {
#ifdef MORVANE_HAVE_SDL
    const auto r = RunUnderXvfb(dir, kCloudPage);
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(game.find("UISystemMessage: Data loaded successfully."), std::string::npos) << r.output << game;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    EXPECT_GT(LoadPicture(dir / "cloud.png").width, 0);
#endif
}

TEST_F(SettingsInWindow, DownloadThroughTheDialogBacksUpTheSavedGameAndOpensTheTitle) {
#ifdef MORVANE_HAVE_SDL
    const auto r = RunUnderXvfb(dir, kDownload);
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(game.find("the cloud copy's parts written: 1; the title opens"), std::string::npos)
        << r.output << game;
    EXPECT_NE(game.find("Screen: TitleScene"), std::string::npos) << r.output << game;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    const std::string after = ReadText(dir / "game_info.json");
    EXPECT_NE(after.find("\"killedEnemyCount\":9"), std::string::npos) << after;
    EXPECT_EQ(after.find("dungeonInfo\":{"), std::string::npos) << "the cloud copy has no run";
    int backups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "back"))
        if (entry.path().filename().string().rfind("game_info_back_", 0) == 0) {
            ++backups;
            // The local saved game as it was, its run included.
            EXPECT_TRUE(std::regex_search(ReadText(entry.path()), std::regex("\"dungeonInfo\": ?\\{")));
        }
    EXPECT_EQ(backups, 1);
#endif
}

} // namespace
