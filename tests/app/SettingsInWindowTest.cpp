#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "WindowDrive.h"

namespace {

using namespace morvane::test;

// From the logo to the menu by hand, then the menu's Settings button. Points are the popup's
// and the menu's layout (reference 1080 x 1920, from the centre, y up), scaled to the view.
const std::string kToSettings = R"(
wid=$(xdotool search --sync --name '^Morvane$' | head -1)
said() { i=0; until [ $(grep -c "$1" "$DIR/game.out") -ge ${2:-1} ] || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done; }
said "TitleMain.Init"
sleep 0.5
eval $(xdotool getwindowgeometry --shell "$wid")
vh=$HEIGHT
if [ $((WIDTH * 16)) -lt $((HEIGHT * 9)) ]; then vh=$((WIDTH * 16 / 9)); fi
at() { xdotool mousemove --window "$wid" $((WIDTH / 2 + $1 * vh / 1920)) $((HEIGHT / 2 - $2 * vh / 1920)); sleep 0.3; xdotool click 1; sleep 0.4; }
at 0 0
said "MenuMain.Start"
sleep 1
at -350 -510
said "UIPopupSettings.Open"
sleep 0.6
)";

std::string Drive(const std::string& shot, const std::string& actions) {
    return "#!/bin/sh\n\"$GAME\" --data-dir \"$DIR\" --frames 100000 --screenshot \"$DIR/" + shot +
           "\" > \"$DIR/game.out\" 2>&1 &\npid=$!\n" + kToSettings + actions +
           "\nkill -TERM $pid\nwait $pid\necho \"game exit $?\"\n";
}

// A click a quarter along the music bar, one on the haptic box, one on Français; Close (the
// preferences are copied aside at once), then Settings again for the picture.
const std::string kChangeAndClose = Drive("settings.png", R"(
at 115 700
at -400 360
at 0 -60
sleep 0.5
at 440 840
said "UIPopupSettings.Close"
cp "$DIR/preferences.json" "$DIR/prefs-closed.json"
at -350 -510
said "UIPopupSettings.Open" 2
sleep 1
)");

// The cloud page slid in over the stored copy; then Download and the dialog's OK.
const std::string kCloudPage = Drive("cloud.png", R"(
at 0 -740
said "UIPopupSettings.UpdateCloudSaveUI: cloud read"
sleep 3.5
cp "$DIR/game.out" "$DIR/cloud.out"
)");

const std::string kDownload = Drive("title.png", R"(
at 0 -740
said "UIPopupSettings.UpdateCloudSaveUI: cloud read"
sleep 3.5
at 230 -520
sleep 0.5
at 210 -200
said "TitleMain.Init" 2
sleep 1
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
        const auto folder = std::filesystem::current_path() / "settings-screenshots";
        std::filesystem::create_directories(folder);
        for (const char* shot : {"settings.png", "cloud.png", "title.png"})
            if (std::filesystem::exists(dir / shot))
                std::filesystem::copy_file(dir / shot, folder / shot,
                                           std::filesystem::copy_options::overwrite_existing);
        if (!HasFailure() && !dir.empty())
            std::filesystem::remove_all(dir);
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
    EXPECT_NE(r.output.find("game exit"), std::string::npos) << r.output << game;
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
    const std::string game = ReadText(dir / "cloud.out");
    EXPECT_NE(game.find("UISystemMessage: Data loaded successfully."), std::string::npos) << r.output << game;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    EXPECT_GT(LoadPicture(dir / "cloud.png").width, 0);
#endif
}

TEST_F(SettingsInWindow, DownloadThroughTheDialogBacksUpTheSavedGameAndOpensTheTitle) {
#ifdef MORVANE_HAVE_SDL
    const auto r = RunUnderXvfb(dir, kDownload);
    const std::string game = ReadText(dir / "game.out");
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
