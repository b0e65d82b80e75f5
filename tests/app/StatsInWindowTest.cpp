#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "WindowDrive.h"

namespace {

using morvane::test::HaveTool;
using morvane::test::ReadText;

// The player's hand through the X server. Points in canvas units (1080 wide, the middle at 0,
// y up): the display's Stats button at (385, 835); in the popup the weapon slot at (-400, 218),
// the class picture at (-390, 770) and the race picture at (-220, 770). Board cells as the move
// test measures them. Each step waits for what the game says it showed; the game takes its
// picture itself once it has shown the last one, then quits.
const char* const kDrive = R"(#!/bin/sh
out="$DIR/$SHOT.out"
case "$SHOT" in
stats.png) set -- --screenshot-on UIStats.Shown --screenshot-after 0.3 ;;
slot.png) set -- --screenshot-on "UIStats.OnSelectEquipmentSlot 2" --screenshot-after 0.3 ;;
class.png) set -- --screenshot-on UIClassDetail.Open --screenshot-after 0.3 ;;
race.png) set -- --screenshot-on UIRaceDetail.Open --screenshot-after 0.3 ;;
special.png) set -- --screenshot-on "UISpecialDescription.Show" --screenshot-after 0.3 ;;
board.png) set -- --screenshot-on "Character:" --screenshot-after 3 ;;
esac
timeout 150 "$GAME" --data-dir "$DIR/$SHOT.data" --continue --frames 100000 --screenshot "$DIR/$SHOT" "$@" > "$out" 2>&1 &
pid=$!
i=0
until grep -q "Character:" "$out" || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done
sleep 2
wid=$(xdotool search --sync --name '^Morvane$' | tail -1)
eval $(xdotool getwindowgeometry --shell "$wid")
u=$((HEIGHT / 12))
at() { xdotool mousemove --window "$wid" $((WIDTH / 2 + $1 * WIDTH / 1080)) $((HEIGHT / 2 - $2 * WIDTH / 1080)); sleep 0.3; }
cell() { xdotool mousemove --window "$wid" $((WIDTH / 2 + ($1 * 2 - 5) * u / 2)) $((HEIGHT / 2 - ($2 * 2 - 5) * u / 2)); sleep 0.3; }
said() {
  i=0
  until grep -qF "$1" "$out" || [ $i -ge 1500 ]; do sleep 0.1; i=$((i + 1)); done
}
stats() { at 385 835; xdotool click 1; said UIStats.Shown; }
case "$SHOT" in
stats.png) at 385 835; xdotool click 1 ;;
slot.png) stats; at -400 218; xdotool click 1 ;;
class.png) stats; at -390 770; xdotool click 1 ;;
race.png) stats; at -220 770; xdotool click 1 ;;
special.png) cell 5 2; xdotool mousedown 1 ;;
esac
wait $pid
echo "game exit $?"
)";

struct Played {
    std::string output, said;
    morvane::test::Picture shot;
};

class StatsInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
#endif
    }
};

#ifdef MORVANE_HAVE_SDL
int Count(const morvane::test::Picture& p, float x0, float y0, float x1, float y1, uint32_t rgb,
          int tolerance) {
    return morvane::test::CountNear(p, x0, y0, x1, y1, rgb, tolerance);
}
#endif

// A saved run with a Spiked enemy at the third row's right end, continued in the window.
TEST_F(StatsInWindow, TheStatsButtonSlotsClassRaceAndAHeldSpecialEnemyShowTheirPanels) {
#ifdef MORVANE_HAVE_SDL
    const auto dir = std::filesystem::temp_directory_path() / ("morvane-stats-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::map<std::string, Played> played;
    for (const char* shot : {"board.png", "stats.png", "slot.png", "class.png", "race.png", "special.png"}) {
        const auto data = morvane::test::SavedRunFolder(std::string("stats-") + shot, "SavedRunSpiked");
        std::filesystem::rename(data, dir / (std::string(shot) + ".data"));
        Played& p = played[shot];
        p.output = morvane::test::RunUnderXvfb(dir, kDrive, std::string("SDL_AUDIODRIVER=dummy SHOT=") + shot)
                       .output;
        p.said = ReadText(dir / (std::string(shot) + ".out"));
        p.shot = morvane::test::LoadPicture(dir / shot);
        EXPECT_NE(p.output.find("game exit 0"), std::string::npos) << shot << p.output << p.said;
        EXPECT_EQ(p.said.find("[error]"), std::string::npos) << shot << p.said;
        ASSERT_GT(p.shot.width, 0) << shot;
    }
    const auto& board = played["board.png"].shot;
    const auto& stats = played["stats.png"].shot;
    const auto& slot = played["slot.png"].shot;
    const auto& classPanel = played["class.png"].shot;
    const auto& racePanel = played["race.png"].shot;
    const auto& special = played["special.png"].shot;
    constexpr uint32_t kGreen = 0x3FFF00, kRed = 0xE41E3F, kGold = 0xFFD36A, kPanelRed = 0xFF4F42;
    // The rows fill two columns from the top left: the value of row r of the right column stands
    // at x 340 to 490, y -41 - 66 r. The fixture hero's base damage (row 0) and maximum health
    // (row 3) are above its class's, its bonus shield chance (row 2) below; its strength (left,
    // row 0) equals the class value.
    auto value = [](const morvane::test::Picture& p, float x, int row, uint32_t colour) {
        const float y = -41.0f - 66.0f * float(row);
        return Count(p, x - 75, y - 22, x + 75, y + 22, colour, 40);
    };
    EXPECT_GT(value(stats, 415, 0, kGreen), 20) << "base damage, green";
    EXPECT_GT(value(stats, 415, 3, kGreen), 20) << "maximum health, green";
    EXPECT_GT(value(stats, 415, 2, kRed), 20) << "bonus shield chance, red";
    EXPECT_EQ(value(stats, -95, 0, kGreen) + value(stats, -95, 0, kRed), 0) << "strength, plain";
    EXPECT_EQ(value(board, 415, 3, kGreen), 0) << "no popup before the tap";
    // The weapon's detail stands at (-79, 218): its name in gold at the panel's top.
    auto detailName = [](const morvane::test::Picture& p) {
        return Count(p, -170, 290, 130, 335, kGold, 40);
    };
    EXPECT_GT(detailName(slot), 60);
    EXPECT_LT(detailName(stats), 5);
    // The class panel at (82, 562) and the race panel at (-70, 562), their titles in gold, the
    // race's mortal enemy in red.
    auto title = [](const morvane::test::Picture& p, float x) {
        return Count(p, x - 250, 705, x + 100, 750, kGold, 40);
    };
    EXPECT_GT(title(classPanel, 82), 60);
    EXPECT_LT(title(stats, 82), 5);
    EXPECT_GT(title(racePanel, -70), 40);
    EXPECT_GT(Count(racePanel, -320, 400, 170, 700, kPanelRed, 40), 100);
    EXPECT_LT(Count(stats, -320, 400, 170, 700, kPanelRed, 40), 5);
    // The held Spiked (column 5, row 2: canvas y -80) shows its tooltip centred 300 above it,
    // its name in white along the top.
    EXPECT_NE(played["special.png"].said.find("UISpecialDescription.Show 101"), std::string::npos);
    auto tooltipName = [](const morvane::test::Picture& p) {
        return Count(p, -200, 310, 200, 350, 0xFFFFFF, 30);
    };
    EXPECT_GT(tooltipName(special), 100);
    EXPECT_LT(tooltipName(board), 10);
    // Copies for a look stay in the build folder.
    const auto keep = std::filesystem::current_path() / "stats-screenshots";
    std::filesystem::create_directories(keep);
    for (const char* shot : {"board.png", "stats.png", "slot.png", "class.png", "race.png", "special.png"})
        std::filesystem::copy_file(dir / shot, keep / shot,
                                   std::filesystem::copy_options::overwrite_existing);
    if (!HasFailure())
        std::filesystem::remove_all(dir);
#endif
}

} // namespace
