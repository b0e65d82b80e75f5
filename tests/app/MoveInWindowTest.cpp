#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WindowDrive.h"

namespace {

using namespace morvane::test;

// The player's hand, through the X server: once the game screen is up the mouse presses the
// first coin of row 4, drags over the next two and lets go.
const std::string kDrive = std::string("#!/bin/sh\n") + kDriveHelpers + R"(
"$GAME" --data-dir "$DIR" --continue --frames 100000 > "$DIR/game.out" 2>&1 &
pid=$!
wait_for_board
measure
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
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const auto dir = SavedRunFolder("move", "SavedRunReadySkulls");
    const std::string before = ReadText(dir / "game_info.json");
    const auto r = RunUnderXvfb(dir, kDrive);
    const std::string game = ReadText(dir / "game.out");
    const std::string after = ReadText(dir / "game_info.json");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_EQ(JsonNumber(before, "turnCount"), 12);
    EXPECT_EQ(JsonNumber(after, "turnCount"), 13) << game;
    // The three coins flew to the gold gauge.
    EXPECT_EQ(JsonNumber(before, "goldPoint"), 0);
    EXPECT_GT(JsonNumber(after, "goldPoint"), 0) << after;
    // The two skulls struck: armour and health fell.
    EXPECT_LT(JsonNumber(after, "health") + JsonNumber(after, "armor"),
              JsonNumber(before, "health") + JsonNumber(before, "armor"))
        << after;
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    if (!HasFailure())
        std::filesystem::remove_all(dir);
#endif
}

} // namespace
