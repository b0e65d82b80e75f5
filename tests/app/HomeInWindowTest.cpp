#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "WindowDrive.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/Version.h"

namespace {

using namespace morvane;
using namespace morvane::test;

// From the title to the home screen by the menu's New game, then the hero set up by hand: the
// name typed into its field, Hard, the Warrior, the edit screen's race tab and the Elf. Points
// are layout units (1080 x 1920, the middle at 0, y up).
const char* const kDrive = R"(#!/bin/sh
out="$DIR/$SHOT.out"
"$GAME" --data-dir "$DIR/$SHOT.data" --frames 100000 --screenshot "$DIR/$SHOT" > "$out" 2>&1 &
pid=$!
wid=$(xdotool search --sync --name '^Morvane$' | head -1)
said() { i=0; until [ $(grep -c "$1" "$out") -ge ${2:-1} ] || [ $i -ge 900 ]; do sleep 0.1; i=$((i + 1)); done; sleep 1; }
said "TitleMain.Init"
eval $(xdotool getwindowgeometry --shell "$wid")
vh=$HEIGHT
if [ $((WIDTH * 16)) -lt $((HEIGHT * 9)) ]; then vh=$((WIDTH * 16 / 9)); fi
at() { xdotool mousemove --window "$wid" $((WIDTH / 2 + $1 * vh / 1920)) $((HEIGHT / 2 - $2 * vh / 1920)); sleep 0.3; xdotool click 1; sleep 0.4; }
at 0 0
said "MenuMain.Start"
at 0 270
said "HomeMain.Init"
at 0 820
for i in $(seq 30); do xdotool key --window "$wid" BackSpace; done
xdotool type --window "$wid" --delay 60 "Tester"
at 130 590
at 180 250
if [ "$SHOT" != home.png ]; then
  at -260 -640
  said "EditMain.Init"
  at -130 560
  at -180 400
fi
if [ "$SHOT" = game.png ]; then
  at 0 -860
  said "HomeMain.Init" 2
  at 260 -640
  said "StorySceneMain.Start"
  at 0 -650
  said "Character:"
  sleep 1
fi
kill -TERM $pid
wait $pid
echo "game exit $?"
)";

// A player with the Adventurer, a Warrior of level 5 and a Ranger (an Elf) of level 6, whose
// level opens the Elf to every class; no hero yet.
std::string SavedClasses() {
    DataManager::Instance().LoadAllData();
    GameInfo info;
    info.CreateNew();
    for (auto [type, level] :
         {std::pair{eClassType::Adventurer, 1}, {eClassType::Warrior, 5}, {eClassType::Ranger, 6}}) {
        auto entry = std::make_shared<UnlockedClassInfo>();
        entry->CreateNew(type);
        while (entry->level < level)
            GameManager::ApplyClassLevelReward(*entry, ++entry->level);
        info.unlockedClassInfos.push_back(entry);
    }
    return info.ToJson();
}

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
        saved = SavedClasses();
#endif
    }
    void TearDown() override {
        const auto folder = std::filesystem::current_path() / "home-screenshots";
        std::filesystem::create_directories(folder);
        for (const char* shot : {"home.png", "edit.png", "game.png"})
            if (std::filesystem::exists(dir / shot))
                std::filesystem::copy_file(dir / shot, folder / shot,
                                           std::filesystem::copy_options::overwrite_existing);
        if (!HasFailure() && !dir.empty())
            std::filesystem::remove_all(dir);
    }
    // Plays the drive to the moment of `shot` in a data folder of its own; answers what it said.
    std::string Play(const std::string& shot) {
        const auto data = dir / (shot + ".data");
        std::filesystem::create_directories(data);
        std::ofstream(data / "app_info.json") << "{\n  \"version\": \"" << platform::version() << "\"\n}";
        std::ofstream(data / "game_info.json") << saved;
        const auto r = RunUnderXvfb(dir, kDrive, "SDL_AUDIODRIVER=dummy SHOT=" + shot);
        EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output;
        return ReadText(dir / (shot + ".out"));
    }
    std::filesystem::path dir;
    std::string saved;
};

#ifdef MORVANE_HAVE_SDL
uint32_t PixelAt(const Picture& p, int x, int y) {
    int vh = p.height;
    if (p.width * 16 < p.height * 9)
        vh = p.width * 16 / 9;
    return p.at(p.width / 2 + x * vh / 1920, p.height / 2 - y * vh / 1920);
}
bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 16)
            return false;
    return true;
}
#endif

TEST_F(HomeInWindow, TheNameDifficultyAndClassAreChosenByHand) {
#ifdef MORVANE_HAVE_SDL
    const std::string said = Play("home.png");
    EXPECT_NE(said.find("HomeMain.Init"), std::string::npos) << said;
    EXPECT_EQ(said.find("[error]"), std::string::npos) << said;
    const Picture shot = LoadPicture(dir / "home.png");
    ASSERT_GT(shot.width, 0);
    // Hard wears the chosen frame, the others the little button's gold; the Warrior's cell its frame.
    const uint32_t hard = PixelAt(shot, 130, 560), easy = PixelAt(shot, -390, 560);
    EXPECT_FALSE(Near(hard, easy));
    EXPECT_TRUE(Near(PixelAt(shot, -390, 560), PixelAt(shot, 390, 560)));
#endif
}

TEST_F(HomeInWindow, TheRaceTabGivesTheClassAnotherRaceAndTheSummaryShowsIt) {
#ifdef MORVANE_HAVE_SDL
    const std::string said = Play("edit.png");
    EXPECT_NE(said.find("EditMain.Init"), std::string::npos) << said;
    EXPECT_EQ(said.find("[error]"), std::string::npos) << said;
    const Picture shot = LoadPicture(dir / "edit.png");
    ASSERT_GT(shot.width, 0);
    // The summary's race picture is the Elf's emblem, as its cell below, not the Demon's.
    const uint32_t summary = PixelAt(shot, -215 - 45, 770), elf = PixelAt(shot, -180 - 34, 400),
                   demon = PixelAt(shot, 180 - 34, 230);
    EXPECT_TRUE(Near(summary, elf)) << std::hex << summary << " " << elf;
    EXPECT_FALSE(Near(summary, demon)) << std::hex << summary << " " << demon;
#endif
}

TEST_F(HomeInWindow, TheDungeonButtonStartsTheRunOfTheHeroSetUp) {
#ifdef MORVANE_HAVE_SDL
    const std::string said = Play("game.png");
    EXPECT_NE(said.find("Character: Warrior Elf"), std::string::npos) << said;
    EXPECT_NE(said.find("StorySceneMain.Start"), std::string::npos) << said;
    EXPECT_EQ(said.find("[error]"), std::string::npos) << said;
    const std::string game = ReadText(dir / "game.png.data" / "game_info.json");
    EXPECT_NE(game.find("\"nickname\":\"Tester\""), std::string::npos) << game;
    EXPECT_EQ(JsonNumber(game, "difficulty"), 2.0) << "Hard";
#endif
}

} // namespace
