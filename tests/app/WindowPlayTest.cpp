#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WindowDrive.h"

// What a player meets in the window, under Xvfb with real X mouse events: the numbers on the
// skulls, a fast drag, a narrow window and a full-auto run that ends by itself.

namespace {

using namespace morvane::test;

// The fixture's board (row 0 at the bottom): two ready skulls at columns 0 and 1 of row 0,
// coins beside and above them, potions at columns 0 to 2 of row 2, then shields and swords,
// then two rows of coins. This edit starts row 1 with two swords, so that a trace can run from
// a sword onto both skulls.
void putSwordsAboveTheSkulls(std::string& saved) {
    for (const char* col : {"0", "1"}) {
        const std::string coin =
            std::string("\"$type\": \"CoinBlockInfo, Morvane\",\n     \"row\": 1,\n     \"col\": ") + col +
            ",\n     \"blockType\": 0,";
        const size_t at = saved.find(coin);
        ASSERT_NE(at, std::string::npos) << coin;
        saved.replace(at, coin.size(),
                      std::string("\"$type\": \"SwordBlockInfo, Morvane\", \"row\": 1, \"col\": ") + col +
                          ", \"blockType\": 4, \"weaponType\": 0,");
    }
}

#ifdef MORVANE_HAVE_SDL
bool isHealthGreen(uint32_t p) {
    const int r = int(p >> 16) & 0xFF, g = int(p >> 8) & 0xFF, b = int(p) & 0xFF;
    return g > 180 && g > r + 60 && g > b + 60;
}

// The pixels of the skull at (row, col) in the health number's colour, and where they are:
// the window shows the whole 9 : 16 view, twelve units high, the board centred.
std::vector<int> healthPixels(const Picture& shot, int row, int col) {
    const int unit = shot.height / 12;
    const int cx = shot.width / 2 + (col * 2 - 5) * unit / 2, cy = shot.height / 2 - (row * 2 - 5) * unit / 2;
    std::vector<int> found;
    for (int y = cy - unit / 2; y < cy + unit / 2; ++y)
        for (int x = cx - unit / 2; x < cx + unit / 2; ++x)
            if (isHealthGreen(shot.at(x, y)))
                found.push_back(y * shot.width + x);
    return found;
}
#endif

// At rest each skull shows its damage, armour and health; while a trace from a sword runs over
// both, each shows the health the hit leaves (3 before, less after).
TEST(WindowPlay, TheSkullsShowTheirNumbersAtRestAndTheHitsResultUnderATrace) {
#ifndef MORVANE_HAVE_SDL
    GTEST_SKIP() << "built without the window front end";
#else
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const auto dir = SavedRunFolder("skull-numbers", "SavedRunReadySkulls", putSwordsAboveTheSkulls);
    const auto r = RunUnderXvfb(dir, std::string("#!/bin/sh\n") + kDriveHelpers + R"(
cp "$DIR/game_info.json" "$DIR/saved.json"
for shot in rest trace; do
  cp "$DIR/saved.json" "$DIR/game_info.json"
  # The game takes its picture itself: the board at rest, or once the trace holds the sword
  # and both skulls.
  if [ $shot = trace ]; then set -- --screenshot-on "traced 3" --screenshot-after 0.3
  else set -- --screenshot-on "Character:" --screenshot-after 3; fi
  timeout 200 "$GAME" --data-dir "$DIR" --continue --frames 100000 --screenshot "$DIR/$shot.png" "$@" > "$DIR/game.out" 2>&1 &
  pid=$!
  wait_for_board
  measure
  if [ $shot = trace ]; then
    # Apart, so that a loaded machine's slow frames (a few a second under the sanitizers)
    # see each cell under the pointer.
    xdotool mousemove --window "$wid" $(x 0) $(y 1); sleep 1
    xdotool mousedown 1; sleep 1
    xdotool mousemove --window "$wid" $(x 0) $(y 0); sleep 1
    xdotool mousemove --window "$wid" $(x 1) $(y 0)
  fi
  wait $pid
  echo "$shot exit $?"
  cat "$DIR/game.out" >> "$DIR/all.out"
done
)");
    const std::string game = ReadText(dir / "all.out");
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
    EXPECT_NE(r.output.find("rest exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(r.output.find("trace exit 0"), std::string::npos) << r.output << game;
    const Picture rest = LoadPicture(dir / "rest.png"), trace = LoadPicture(dir / "trace.png");
    ASSERT_GT(rest.width, 0) << r.output << game;
    ASSERT_GT(trace.width, 0) << r.output << game;
    for (int col : {0, 1}) {
        SCOPED_TRACE("the skull of column " + std::to_string(col));
        const std::vector<int> atRest = healthPixels(rest, 0, col), traced = healthPixels(trace, 0, col);
        EXPECT_GT(atRest.size(), 20u) << "the health number is drawn at rest";
        EXPECT_GT(traced.size(), 20u) << "the health number is drawn under the trace";
        EXPECT_NE(atRest, traced) << "under the trace the number shows the health the hit leaves";
    }
    // A coin has no numbers.
    EXPECT_LT(healthPixels(rest, 0, 3).size(), 5u);
    if (!HasFailure())
        std::filesystem::remove_all(dir);
#endif
}

// Three potions dragged over with moves 20 ms apart, as fast as a hand flicks: each potion is
// seen under the pointer in its own frame, and the move is played.
TEST(WindowPlay, AFastDragOverThreePotionsPlaysItsMove) {
#ifndef MORVANE_HAVE_SDL
    GTEST_SKIP() << "built without the window front end";
#else
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const auto dir = SavedRunFolder("fast-drag", "SavedRunReadySkulls");
    const auto r = RunUnderXvfb(dir, std::string("#!/bin/sh\n") + kDriveHelpers + R"(
"$GAME" --data-dir "$DIR" --continue --frames 100000 > "$DIR/game.out" 2>&1 &
pid=$!
wait_for_board
measure
xdotool mousemove --window "$wid" $(x 0) $(y 2); sleep 0.3
xdotool mousedown 1
xdotool mousemove --window "$wid" $(x 1) $(y 2); sleep 0.02
xdotool mousemove --window "$wid" $(x 2) $(y 2); sleep 0.02
xdotool mouseup 1
i=0
until grep -Eq '"turnCount": ?13' "$DIR/game_info.json" || [ $i -ge 1200 ]; do sleep 0.1; i=$((i + 1)); done
kill -TERM $pid
wait $pid
echo "game exit $?"
)");
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_EQ(JsonNumber(ReadText(dir / "game_info.json"), "turnCount"), 13) << game;
    if (!HasFailure())
        std::filesystem::remove_all(dir);
#endif
}

#ifdef MORVANE_HAVE_SDL
bool isCoinGold(uint32_t p) {
    const int r = int(p >> 16) & 0xFF, g = int(p >> 8) & 0xFF, b = int(p) & 0xFF;
    return r > 180 && g > 100 && g < r && r > b + 90; // the rim, the face and the star
}

// The coins seen whole across the board's top row (all coins in the fixture): stretches of
// gold through their middles, a pixel or two of blending bridged, that touch neither edge of
// the window. The view is the window fitted to 9 : 16, twelve units high, the board centred.
int wholeCoinsInTheTopRow(const Picture& shot) {
    const int unit = std::min(shot.height, shot.width * 16 / 9) / 12;
    const int y = shot.height / 2 - unit * 5 / 2;
    if (y < 0 || y >= shot.height)
        return 0;
    const int bridge = std::max(2, shot.width / 100);
    int whole = 0;
    for (int x = 0; x < shot.width;) {
        if (!isCoinGold(shot.at(x, y))) {
            ++x;
            continue;
        }
        const int start = x;
        int end = x;
        for (; x < shot.width && x - end <= bridge; ++x)
            if (isCoinGold(shot.at(x, y)))
                end = x;
        whole += start > 0 && end < shot.width - 1 && end - start >= 3 ? 1 : 0;
        x = end + 1;
    }
    return whole;
}
#endif

// The fixture's top two rows are six coins each: in a window narrower than the layout, all six
// show whole, the view fitted to the width with bars above and below.
TEST(WindowPlay, ANarrowWindowShowsAllSixColumns) {
#ifndef MORVANE_HAVE_SDL
    GTEST_SKIP() << "built without the window front end";
#else
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const auto dir = SavedRunFolder("narrow", "SavedRunReadySkulls");
    const auto r = RunUnderXvfb(dir, std::string("#!/bin/sh\n") + kDriveHelpers + R"(
for width in 443 300; do
  # The picture once the game has drawn its view at the new size.
  timeout 200 "$GAME" --data-dir "$DIR" --continue --frames 100000 --screenshot "$DIR/$width.png" --screenshot-on "Window: $width x 960" --screenshot-after 0.5 > "$DIR/game.out" 2>&1 &
  pid=$!
  wait_for_board
  xdotool windowsize "$wid" $width 960
  wait $pid
  echo "$width exit $?"
done
)");
    for (int width : {443, 300}) {
        SCOPED_TRACE(std::to_string(width) + " x 960");
        EXPECT_NE(r.output.find(std::to_string(width) + " exit 0"), std::string::npos) << r.output;
        const Picture shot = LoadPicture(dir / (std::to_string(width) + ".png"));
        ASSERT_EQ(shot.width, width) << r.output;
        EXPECT_EQ(wholeCoinsInTheTopRow(shot), 6);
        // Bars above and below the view: the top row of pixels is black.
        EXPECT_EQ(shot.at(width / 2, 0) & 0xFFFFFF, 0u);
    }
    if (!HasFailure())
        std::filesystem::remove_all(dir);
#endif
}

// A full-auto run in a window ends by itself at game over, as a headless run does: here the
// saved hero has one health point left and the skulls are ready to strike.
TEST(WindowPlay, AFullAutoRunInAWindowEndsByItselfWithItsLine) {
#ifndef MORVANE_HAVE_SDL
    GTEST_SKIP() << "built without the window front end";
#else
    if (!HaveTool("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir = SavedRunFolder("auto-window", "SavedRunReadySkulls", [](std::string& saved) {
        const size_t health = saved.find("\"health\": 17,");
        ASSERT_NE(health, std::string::npos);
        saved.replace(health, 13, "\"health\": 1,");
        const size_t armor = saved.find("\"armor\": 2.0,");
        ASSERT_NE(armor, std::string::npos);
        saved.replace(armor, 13, "\"armor\": 0.0,");
    });
    const auto r = RunUnderXvfb(dir, R"(#!/bin/sh
timeout 150 "$GAME" --data-dir "$DIR" --auto --seed 5 > "$DIR/game.out" 2>&1
echo "game exit $?"
)");
    const std::string game = ReadText(dir / "game.out");
    EXPECT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(game.find("Continuing the saved run"), std::string::npos) << game;
    EXPECT_NE(game.find("run over: seed=5 turns="), std::string::npos) << game;
    EXPECT_NE(game.find(" ended=over"), std::string::npos) << game;
    EXPECT_EQ(game.find("running headless"), std::string::npos) << game;
    if (!HasFailure())
        std::filesystem::remove_all(dir);
#endif
}

} // namespace
