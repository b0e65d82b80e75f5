#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "SavedClasses.h"
#include "WindowDrive.h"
#include "foundation/core/HeroEnums.h"
#include "platform/Version.h"

namespace {

using namespace morvane;
using namespace morvane::test;

// From the title to the home screen by the menu's New game, then the hero set up by hand: the
// name typed into its field, Hard, the Warrior, the edit screen's race tab and the Elf, back and
// into the dungeon. The game takes its picture itself at the line the test names and quits.
// Points are layout units (1080 x 1920, the middle at 0, y up).
const std::string kDrive = std::string("#!/bin/sh\n") + R"(
timeout 200 "$GAME" --data-dir "$DIR/data" --frames 100000 --screenshot "$DIR/$SHOT" --screenshot-on "$MOMENT" \
  --screenshot-after 0.5 > "$DIR/game.out" 2>&1 &
pid=$!
)" + kScreenDriveHelpers + kTitleToMenu +
                           R"(
at 0 270
wait_log "HomeMain.Init"
sleep 1
at 0 820
for i in $(seq 30); do xdotool key --window "$wid" BackSpace; done
xdotool type --window "$wid" --delay 60 "Tester"
at 130 590
at 180 250
if [ "$SHOT" != home.png ]; then
  sleep 0.5
  at -260 -640
  wait_log "EditMain.Init"
  sleep 1
  at -130 560
  sleep 0.5
  at -180 400
fi
if [ "$SHOT" = game.png ]; then
  sleep 1
  at 0 -860
  wait_log "HomeMain.Init" 2
  sleep 1
  at 260 -640
  wait_log "StorySceneMain.Start"
  sleep 1
  at 0 -650
fi
wait $pid
echo "game exit $?"
)";

class HomeInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
        dir = std::filesystem::temp_directory_path() / ("morvane-home-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The Adventurer, a Warrior of level 5 and a Ranger (an Elf) of level 6, whose level
        // opens the Elf to every class; no hero yet.
        saved = SavedClassesJson(
            {{eClassType::Adventurer, 1}, {eClassType::Warrior, 5}, {eClassType::Ranger, 6}});
#endif
    }
    void TearDown() override {
        KeepPictures(dir, "home-screenshots", {"home.png", "edit.png", "game.png"}, HasFailure());
    }
    // Plays the drive to the moment of `shot` in a folder of its own; answers what the game said.
    std::string Play(const std::string& shot, const std::string& moment) {
        const auto run = dir / (shot + ".run");
        std::filesystem::create_directories(run / "data");
        std::ofstream(run / "data" / "app_info.json")
            << "{\n  \"version\": \"" << platform::version() << "\"\n}";
        std::ofstream(run / "data" / "game_info.json") << saved;
        const auto r =
            RunUnderXvfb(run, kDrive, "SDL_AUDIODRIVER=dummy SHOT=" + shot + " MOMENT='" + moment + "'");
        EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output;
        if (std::filesystem::exists(run / shot))
            std::filesystem::copy_file(run / shot, dir / shot,
                                       std::filesystem::copy_options::overwrite_existing);
        return ReadText(run / "game.out");
    }
    std::filesystem::path dir;
    std::string saved;
};

TEST_F(HomeInWindow, TheNameDifficultyAndClassAreChosenByHand) {
#ifdef MORVANE_HAVE_SDL
    const std::string said = Play("home.png", "HomeMain: class 108");
    EXPECT_NE(said.find("HomeMain.Init"), std::string::npos) << said;
    EXPECT_EQ(said.find("[error]"), std::string::npos) << said;
    const Picture shot = LoadPicture(dir / "home.png");
    ASSERT_GT(shot.width, 0);
    // Hard wears the chosen frame, the others the little button's gold; the Warrior's cell its frame.
    const uint32_t hard = LayoutPixel(shot, 130, 560), easy = LayoutPixel(shot, -390, 560);
    EXPECT_FALSE(NearColour(hard, easy));
    EXPECT_TRUE(NearColour(LayoutPixel(shot, -390, 560), LayoutPixel(shot, 390, 560)));
#endif
}

TEST_F(HomeInWindow, TheRaceTabGivesTheClassAnotherRaceAndTheSummaryShowsIt) {
#ifdef MORVANE_HAVE_SDL
    const std::string said = Play("edit.png", "UIRaceTabController: race 101");
    EXPECT_NE(said.find("EditMain.Init"), std::string::npos) << said;
    EXPECT_EQ(said.find("[error]"), std::string::npos) << said;
    const Picture shot = LoadPicture(dir / "edit.png");
    ASSERT_GT(shot.width, 0);
    // The summary's race picture is the Elf's emblem, as its cell below, not the Demon's.
    const uint32_t summary = LayoutPixel(shot, -215 - 45, 770), elf = LayoutPixel(shot, -180 - 34, 400),
                   demon = LayoutPixel(shot, 180 - 34, 230);
    EXPECT_TRUE(NearColour(summary, elf)) << std::hex << summary << " " << elf;
    EXPECT_FALSE(NearColour(summary, demon)) << std::hex << summary << " " << demon;
#endif
}

TEST_F(HomeInWindow, TheDungeonButtonStartsTheRunOfTheHeroSetUp) {
#ifdef MORVANE_HAVE_SDL
    const std::string said = Play("game.png", "Character:");
    EXPECT_NE(said.find("Character: Warrior Elf"), std::string::npos) << said;
    EXPECT_NE(said.find("StorySceneMain.Start"), std::string::npos) << said;
    EXPECT_EQ(said.find("[error]"), std::string::npos) << said;
    const std::string game = ReadText(dir / "game.png.run" / "data" / "game_info.json");
    EXPECT_NE(game.find("\"nickname\":\"Tester\""), std::string::npos) << game;
    EXPECT_EQ(JsonNumber(game, "difficulty"), 2.0) << "Hard";
#endif
}

} // namespace
