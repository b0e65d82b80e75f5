#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "WindowDrive.h"

namespace {

using namespace morvane::test;

// From the logo to the menu by hand. Positions are the menu layout's (reference 1080 x 1920,
// from its centre).
const std::string kToMenu = std::string(kScreenDriveHelpers) + kTitleToMenu;

// The game under a time limit; with a moment (the game's own options) it takes its picture
// itself then and quits, else it writes the last frame when it quits.
std::string StartGame(const std::string& shot, const std::string& moment = "") {
    return "timeout 200 \"$GAME\" --data-dir \"$DIR\" --frames 100000 --screenshot \"$DIR/" + shot + "\" " +
           moment + " > \"$DIR/game.out\" 2>&1 &\npid=$!\n";
}

std::string Drive(const std::string& shot, const std::string& actions, const std::string& moment = "") {
    return "#!/bin/sh\n" + StartGame(shot, moment) + kToMenu + actions +
           "\nwait $pid\necho \"game exit $?\"\n";
}

// Escape twice on the menu leaves the game.
const std::string kMenuThenBack = Drive("menu.png", R"(
xdotool key --window "$wid" Escape; sleep 0.7
xdotool key --window "$wid" Escape
)");

// The Credit button opens the stored list; its close button hides it and Continue opens the run.
const std::string kCreditsThenContinue = Drive("credits.png",
                                               R"(
at 350 -210
wait $pid
echo "credits exit $?"
cp "$DIR/game.out" "$DIR/credits.out"
)" + StartGame("game.png", "--screenshot-on Character: --screenshot-after 2") +
                                                   kToMenu + R"(
at 350 -210
wait_log "UIPopupCredit.Open"
sleep 0.5
at 410 680
sleep 0.5
at 0 420
)",
                                               "--screenshot-on UIPopupCredit.Open --screenshot-after 0.5");

// Help at (0, -510): its right arrow (330, -580) turns to page 2, its X (420, 640) closes it;
// then About at (350, -510), whose first member button (-300, -250) types one of BRAM's messages.
const std::string kHelpThenAbout =
    Drive("help.png",
          R"(
at 0 -510
wait_log "UIPopupHelps.Open"
sleep 0.5
at 330 -580
wait $pid
echo "help exit $?"
cp "$DIR/game.out" "$DIR/help.out"
)" +
              StartGame("about.png", "--screenshot-on UIPopupAbout.Open --screenshot-on 'typing a message of "
                                     "BRAM' --screenshot-after 1") +
              kToMenu + R"(
at 0 -510
wait_log "UIPopupHelps.Open"
sleep 0.5
at 420 640
sleep 0.5
at 350 -510
wait_log "UIPopupAbout.Open"
sleep 0.5
at -300 -250
)",
          "--screenshot-on 'UIPopupHelps: page 2/13' --screenshot-after 0.3");

class MenuInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
        dir = SavedRunFolder("menu", "SavedRun");
        std::filesystem::create_directories(dir / "Credits");
        std::ofstream(dir / "Credits" / "credits.json")
            << R"({"version": "2", "contributors": [{"portrait_number": 1, "nickname": "Hana", "contribution_type": "Art"},
                {"portrait_number": 2, "nickname": "Joon", "contribution_type": "Music"},
                {"portrait_number": 3, "nickname": "Mira", "contribution_type": "Testing"}]})";
        // A returning player who chose French.
        std::ofstream(dir / "preferences.json") << R"({
  "PlayerPrefsKeys": "{\"keys\":[\"Language\",\"music_vol\",\"sfx_vol\",\"game_speed\"]}",
  "Language": "fr", "Language_type": "String",
  "music_vol": 1.0, "music_vol_type": "Float",
  "sfx_vol": 1.0, "sfx_vol_type": "Float",
  "game_speed": 1.5, "game_speed_type": "Float"
})";
#endif
    }
    void TearDown() override {
        KeepPictures(dir, "menu-screenshots",
                     {"menu.png", "credits.png", "game.png", "help.png", "about.png"}, HasFailure());
    }
    std::filesystem::path dir;
};

#ifdef MORVANE_HAVE_SDL
// A button's gold in full colour (the toast's dim may lie over it); a faded one is far darker.
bool Golden(uint32_t argb) {
    const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    return r > 150 && g > 90 && r > 2 * b;
}
#endif

TEST_F(MenuInWindow, AClickOnTheTitleOpensTheMenuAndEscapeTwiceLeavesIt) {
#ifdef MORVANE_HAVE_SDL
    const auto r = RunUnderXvfb(dir, kMenuThenBack);
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(game.find("MenuMain.Start"), std::string::npos) << game;
    EXPECT_NE(game.find("UISystemMessage: Pressing it again will close the app."), std::string::npos) << game;
    EXPECT_NE(game.find("Screen: MenuScene"), std::string::npos) << game;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    EXPECT_NE(ReadText(dir / "preferences.json").find("\"fr\""), std::string::npos) << "kept at the quit";
    const Picture shot = LoadPicture(dir / "menu.png");
    ASSERT_GT(shot.width, 0);
    // Continue is on (full colour); Scores, without a score table, is faded.
    EXPECT_TRUE(Golden(LayoutPixel(shot, -250, 385)));
    EXPECT_TRUE(Golden(LayoutPixel(shot, -140, -100))) << "Global rank";
    EXPECT_FALSE(Golden(LayoutPixel(shot, -490, -100))) << "Scores";
#endif
}

TEST_F(MenuInWindow, TheCreditsPopupShowsTheStoredRowsAndContinueOpensTheRun) {
#ifdef MORVANE_HAVE_SDL
    const auto r = RunUnderXvfb(dir, kCreditsThenContinue);
    const std::string credits = ReadText(dir / "credits.out");
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("credits exit 0"), std::string::npos) << r.output << credits;
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(credits.find("UIPopupCredit.Open: 3 rows"), std::string::npos) << r.output << credits;
    EXPECT_NE(game.find("Screen: GameScene"), std::string::npos) << r.output << game;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    EXPECT_EQ(credits.find("[error]"), std::string::npos) << credits;
#endif
}

// The menu's Help and About buttons open their popups: help on page 1 of 13, its right arrow
// turning to page 2 (screenshot); closed, then About, whose member button starts typing a
// message between quotes (screenshot a second into it).
TEST_F(MenuInWindow, TheHelpAndAboutButtonsOpenTheirPopups) {
#ifdef MORVANE_HAVE_SDL
    const auto r = RunUnderXvfb(dir, kHelpThenAbout);
    const std::string help = ReadText(dir / "help.out");
    const std::string about = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("help exit 0"), std::string::npos) << r.output << help;
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << about;
    const size_t first = help.find("UIPopupHelps: page 1/13");
    ASSERT_NE(first, std::string::npos) << help;
    EXPECT_NE(help.find("UIPopupHelps: page 2/13", first), std::string::npos) << help;
    EXPECT_NE(about.find("UIPopupAbout: typing a message of BRAM"), std::string::npos) << about;
    EXPECT_EQ(help.find("[error]"), std::string::npos) << help;
    EXPECT_EQ(about.find("[error]"), std::string::npos) << about;
    const Picture helpShot = LoadPicture(dir / "help.png"), aboutShot = LoadPicture(dir / "about.png");
    ASSERT_GT(helpShot.width, 0);
    ASSERT_GT(aboutShot.width, 0);
    // Each panel lies over the menu: Continue's gold is hidden under it.
    EXPECT_FALSE(Golden(LayoutPixel(helpShot, -250, 385)));
    EXPECT_FALSE(Golden(LayoutPixel(aboutShot, -250, 385)));
#endif
}

} // namespace
