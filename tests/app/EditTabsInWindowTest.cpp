#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SavedClasses.h"
#include "WindowDrive.h"
#include "foundation/core/HeroEnums.h"

namespace {

using namespace morvane;
using namespace morvane::test;

// From the menu (New game, or Tutorial with $TUTORIAL set) through home to the edit screen, then
// the Warrior chosen in the class tab. `drag` presses at one point of the layout, moves there in
// eight steps and lets go.
const std::string kToEdit = std::string(kScreenDriveHelpers) + kTitleToMenu + R"(
px() { echo $((WIDTH / 2 + $1 * vh / 1920)); }
py() { echo $((HEIGHT / 2 - $1 * vh / 1920)); }
drag() {
  xdotool mousemove --window "$wid" $(px $1) $(py $2); sleep 0.3
  xdotool mousedown 1; sleep 0.2
  for s in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$wid" $(px $(($1 + ($3 - $1) * s / 8))) $(py $(($2 + ($4 - $2) * s / 8))); sleep 0.08
  done
  sleep 0.2; xdotool mouseup 1; sleep 0.6
}
if [ -n "$TUTORIAL" ]; then at 0 120; else at 0 270; fi
wait_log "HomeMain.Init"
sleep 1
at -260 -640
wait_log "EditMain.Init"
sleep 1
at 180 230
sleep 0.5
)";

// The game under a time limit takes its picture itself at the moment named by its own options
// and quits.
std::string Drive(const std::string& shot, const std::string& moment, const std::string& actions) {
    return "#!/bin/sh\ntimeout 200 \"$GAME\" --data-dir \"$DIR\" --frames 100000 --screenshot \"$DIR/" +
           shot + "\" " + moment + " > \"$DIR/game.out\" 2>&1 &\npid=$!\n" + kToEdit + actions +
           "\nwait $pid\necho \"game exit $?\"\n";
}

// The flask tab: the Adventurer's pair, Cunning (the list's first cell) and Clumsy (its 18th),
// dragged into slot 1's perk and flaw places (Back keeps only whole pairs); the skill tab: the
// first common skill of the list dragged onto the second pool place. Back saves both; Edit
// again shows them, on the skill tab, for the picture.
const std::string kDragBoth = Drive("edit-tabs.png",
                                    "--screenshot-on UISkillTabController.Init --screenshot-on "
                                    "UISkillTabController.Init --screenshot-after 0.5",
                                    R"(
at 130 560
wait_log "UIFlaskTabController.Init"
sleep 0.5
drag -400 -245 -130 355
drag 0 -635 -130 140
at 390 560
wait_log "UISkillTabController.Init"
sleep 0.5
drag 320 -50 -200 320
at 0 -860
wait_log "HomeMain.Init" 2
sleep 1
at -260 -640
wait_log "EditMain.Init" 2
sleep 1
at 390 560
)");

// The flask tab alone after the same two flask drags, for its picture.
const std::string kDragFlasks =
    Drive("flask-tab.png", "--screenshot-on \"rests in slot 1's flaw place\" --screenshot-after 0.5", R"(
at 130 560
wait_log "UIFlaskTabController.Init"
sleep 0.5
drag -400 -245 -130 355
drag 0 -635 -130 140
)");

// With the tutorial on: the skill tab's three bubbles, each closed by a tap on it; the third,
// whose anchor lies far below the screen, is pictured where it shows.
const std::string kSkillTutorial = Drive("skill-tutorial.png",
                                         "--screenshot-on UISkillTabController.Init --screenshot-on "
                                         "UIBubblePicker.Show --screenshot-on UIBubblePicker.Show "
                                         "--screenshot-on UIBubblePicker.Show --screenshot-after 0.5",
                                         R"(
at 390 560
wait_log "UISkillTabController.Init"
sleep 1
at 0 -890
sleep 1
at 0 -690
)");

class EditTabsInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
#endif
    }
    void Prepare(const std::string& name, bool tutorial = false) {
        dir = std::filesystem::temp_directory_path() / ("morvane-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "app_info.json") << "{\n  \"version\": \"" << platform::version() << "\"\n}";
        // The Adventurer and a Warrior of level 9 (slots 1 to 3 open, eight skill changes), no
        // hero and no run: the menu's New game opens the home screen at once.
        std::ofstream(dir / "game_info.json")
            << SavedClassesJson({{eClassType::Adventurer, 1}, {eClassType::Warrior, 9}}, tutorial);
        shot = name + ".png";
    }
    void TearDown() override {
        if (!dir.empty())
            KeepPictures(dir, "edit-screenshots", {shot.c_str()}, HasFailure());
    }
    std::filesystem::path dir;
    std::string shot;
};

TEST_F(EditTabsInWindow, AFlaskDraggedIntoSlotOneAndASkillOntoThePoolAreSavedByBack) {
#ifdef MORVANE_HAVE_SDL
    Prepare("edit-tabs");
    const auto r = RunUnderXvfb(dir, kDragBoth);
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(game.find("UISkillDraggable: skill 2014 rests on the place of skill 2007"), std::string::npos)
        << game;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    const std::string saved = ReadText(dir / "game_info.json");
    // Only the Warrior's slot 1 can hold the Adventurer's pair, and only its pool the skill.
    EXPECT_NE(saved.find(R"({"slotIdx":1,"isLock":false,"perkId":1000,"flawId":1017})"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find(R"({"id":2007,"dragableId":2014})"), std::string::npos) << saved;
    // Back in the skill tab: the second pool place wears the gold frame of a replaced place, the
    // third none; the summary's slot 1 shows its perk, slot 2 nothing.
    const Picture picture = LoadPicture(dir / shot);
    ASSERT_GT(picture.width, 0);
    EXPECT_FALSE(NearColour(LayoutPixel(picture, -200 + 86, 320), LayoutPixel(picture, 86, 320)));
    EXPECT_FALSE(NearColour(LayoutPixel(picture, 55, 810), LayoutPixel(picture, 170, 810)));
#endif
}

TEST_F(EditTabsInWindow, TheFlaskTabShowsThePairInSlotOneAndOnTheSummary) {
#ifdef MORVANE_HAVE_SDL
    Prepare("flask-tab");
    const auto r = RunUnderXvfb(dir, kDragFlasks);
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(game.find("UIFlaskDraggable: flask 1000 rests in slot 1's perk place"), std::string::npos)
        << game;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    // Slot 1's places hold the pair, slot 2's are empty; so is the summary.
    const Picture picture = LoadPicture(dir / shot);
    ASSERT_GT(picture.width, 0);
    EXPECT_FALSE(NearColour(LayoutPixel(picture, -130, 350), LayoutPixel(picture, 130, 350)));
    EXPECT_FALSE(NearColour(LayoutPixel(picture, -130, 135), LayoutPixel(picture, 130, 135)));
    EXPECT_FALSE(NearColour(LayoutPixel(picture, 55, 810), LayoutPixel(picture, 170, 810)));
#endif
}

TEST_F(EditTabsInWindow, TheSkillTabsThirdTutorialBubbleShowsOnTheScreen) {
#ifdef MORVANE_HAVE_SDL
    Prepare("skill-tutorial", true);
    const auto r = RunUnderXvfb(dir, kSkillTutorial, "SDL_AUDIODRIVER=dummy TUTORIAL=1");
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    // The bubble's light panel at the bottom of the screen, clear of its text.
    const Picture picture = LoadPicture(dir / shot);
    ASSERT_GT(picture.width, 0);
    EXPECT_TRUE(NearColour(LayoutPixel(picture, 380, -925), 0xfff4f1e8))
        << std::hex << LayoutPixel(picture, 380, -925);
#endif
}

} // namespace
