#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

#include "RunCommand.h"
#include "platform/Version.h"

namespace {

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first number after "key": in the saved game (the hero's and the run's fields are unique).
double field(const std::string& json, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\": ?(-?[0-9.]+)")))
        return -1;
    return std::stod(m[1]);
}

// The player's hand, through the X server: the window is found, and once the game screen is up
// the mouse presses the first coin of row 4, drags over the next two and lets go. The camera
// shows twelve board units from the window's top to its bottom, centred on the board.
const char* const kDrive = R"(#!/bin/sh
"$GAME" --data-dir "$DIR" --continue --frames 100000 > "$DIR/game.out" 2>&1 &
pid=$!
wid=$(xdotool search --sync --name '^Morvane$' | head -1)
i=0
until grep -q "Character:" "$DIR/game.out" || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done
sleep 2
eval $(xdotool getwindowgeometry --shell "$wid")
u=$((HEIGHT / 12))
x() { echo $((WIDTH / 2 + ($1 * 2 - 5) * u / 2)); }
y() { echo $((HEIGHT / 2 - ($1 * 2 - 5) * u / 2)); }
xdotool mousemove --window "$wid" $(x 0) $(y 4); sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove --window "$wid" $(x 1) $(y 4); sleep 0.3
xdotool mousemove --window "$wid" $(x 2) $(y 4); sleep 0.3
xdotool mouseup 1
# The next player turn saves the run.
i=0
until grep -Eq '"turnCount": ?13' "$DIR/game_info.json" || [ $i -ge 900 ]; do sleep 0.1; i=$((i + 1)); done
sleep 0.5
kill -TERM $pid
wait $pid
echo "game exit $?"
)";

// A saved run at turn 12 whose two skulls in the bottom row are ready to strike; the hero has
// 17 health, 2 armour and no gold.
TEST(MoveInWindow, ThreeCoinsDraggedWithTheMouseResolveTheMoveAndTheEnemiesStrikeBack) {
#ifndef MORVANE_HAVE_SDL
    GTEST_SKIP() << "built without the window front end";
#else
    if (!have("xvfb-run") || !have("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("morvane-move-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "app_info.json") << "{\n  \"version\": \"" << morvane::platform::version() << "\"\n}";
    std::filesystem::copy_file(std::string(MORVANE_TEST_FIXTURES) + "/SavedRunReadySkulls/game_info.json",
                               dir / "game_info.json");
    const std::string before = readFile(dir / "game_info.json");
    std::ofstream(dir / "drive.sh") << kDrive;
    // X11 and D-Bus keep allocations past their unloading at exit: no leak check for this run.
    const auto r = morvane::test::RunCommand(
        "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
        "GAME=" +
        std::string(MORVANE_EXECUTABLE) + " DIR=" + dir.string() +
        " timeout 180 xvfb-run -a -s '-screen 0 1080x1920x24' sh " + (dir / "drive.sh").string() + " 2>&1");
    const std::string game = readFile(dir / "game.out");
    const std::string after = readFile(dir / "game_info.json");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_EQ(field(before, "turnCount"), 12);
    EXPECT_EQ(field(after, "turnCount"), 13) << game;
    // The three coins flew to the gold gauge.
    EXPECT_EQ(field(before, "goldPoint"), 0);
    EXPECT_GT(field(after, "goldPoint"), 0) << after;
    // The two skulls struck: armour and health fell.
    EXPECT_LT(field(after, "health") + field(after, "armor"),
              field(before, "health") + field(before, "armor"))
        << after;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    if (!HasFailure())
        std::filesystem::remove_all(dir);
#endif
}

} // namespace
