/*
 * Runs the game's developer screens in a real window on a virtual display and judges them by exit
 * status, log text and pictures. Each test hands a shell script to RunUnderXvfb; the script starts
 * the game in the fixture's folder, sends its output to a file there and echoes the exit status,
 * which the test then looks for. One script opens the listed screens in turn, one lets a graph
 * draw and one clicks a ring of cells. The last two stop the game with a TERM signal and count on
 * it to end normally and leave its picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WindowDrive.h"

namespace {

namespace fs = std::filesystem;
using namespace morvane::test;

// Every test screen in the window for a second and a half, each leaving its last frame.
const std::string kEveryScreen = R"(#!/bin/sh
for s in $SCREENS; do
  "$GAME" --dev --data-dir "$DIR" --screen $s --frames 90 --screenshot "$DIR/$s.png" > "$DIR/$s.out" 2>&1
  echo "$s exit $?"
done
)";

// The line graph drawn to its end.
const std::string kLineGraph = R"(#!/bin/sh
"$GAME" --dev --data-dir "$DIR" --seed 3 --screen LineGraphScene --frames 100000 --screenshot "$DIR/graph.png" > "$DIR/game.out" 2>&1 &
pid=$!
i=0
until grep -q "LineGraph:" "$DIR/game.out" || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done
sleep 12
kill -TERM $pid
wait $pid
echo "game exit $?"
)";

// The enclosure prototype played with the mouse: a 3 x 3 ring around (2,2), closed on its first
// block. The board stands where the game screen's does (twelve units from the view's top to
// its bottom, centred on the board), so the drive's cell helpers serve.
const std::string kRing = std::string("#!/bin/sh\n") + kDriveHelpers + R"(
"$GAME" --dev --data-dir "$DIR" --screen InsidePathScene --frames 100000 --screenshot "$DIR/ring.png" > "$DIR/game.out" 2>&1 &
pid=$!
sleep 2
wid=$(xdotool search --sync --name '^Morvane$' | tail -1)
measure
for cell in "1 1" "2 1" "3 1" "3 2" "3 3" "2 3" "1 3" "1 2" "1 1"; do
  set -- $cell
  xdotool mousemove --window "$wid" $(x $2) $(y $1); sleep 0.2
  xdotool click 1; sleep 0.3
done
i=0
until grep -q "inside:" "$DIR/game.out" || [ $i -ge 100 ]; do sleep 0.1; i=$((i + 1)); done
sleep 0.5
kill -TERM $pid
wait $pid
echo "game exit $?"
)";

class TestScreensInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
        // The process id keeps test programs running at the same time out of each other's folders.
        // Tests within one process share the name, so each clears what an earlier failed one left.
        dir = fs::temp_directory_path() / ("morvane-test-screens-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
#endif
    }
    // The screenshots stay in the build folder for a look.
    void TearDown() override {
        const auto folder = fs::current_path() / "test-screen-screenshots";
        fs::create_directories(folder);
        // TearDown also runs after a skip, when dir is still an empty path; with the error code
        // the iterator is then simply at its end instead of throwing.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), folder / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        // After a failure the folder stays, with the game's output files beside the pictures.
        if (!HasFailure())
            fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(TestScreensInWindow, EveryTestScreenOpensInTheWindowInsteadOfTheLogo) {
    const char* kScreens[] = {"BlockSelectSimulationScene",
                              "BlockGeneratorByWeightScene",
                              "MonsterStatsScene",
                              "EnemyDamageScene",
                              "GoldBalanceCurveScene",
                              "ScratchTestScene",
                              "BezierCurveScene",
                              "LineGraphScene",
                              "InsidePathScene",
                              "ExperienceDifferencesScene",
                              "ExpandViewScene",
                              "LetterBoxScene"};
    std::string screens;
    for (const char* s : kScreens)
        screens += std::string(screens.empty() ? "" : " ") + s;
    // The quotes pass the whole list as one variable; the script's for loop splits it at the
    // spaces, so a screen name must not contain one.
    const auto r = RunUnderXvfb(dir, kEveryScreen, "SDL_AUDIODRIVER=dummy SCREENS='" + screens + "'");
    for (const char* s : kScreens) {
        SCOPED_TRACE(s);
        const std::string out = ReadText(dir / (std::string(s) + ".out"));
        // The script goes on after a failed screen, so each one has its own exit line and is
        // judged separately.
        EXPECT_NE(r.output.find(std::string(s) + " exit 0"), std::string::npos) << r.output << out;
        EXPECT_NE(out.find(std::string("Screen: ") + s), std::string::npos) << out;
        EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
        EXPECT_TRUE(fs::exists(dir / (std::string(s) + ".png")));
    }
}

#ifdef MORVANE_HAVE_SDL
TEST_F(TestScreensInWindow, TheLineGraphIsDrawnInItsLineColour) {
    const auto r = RunUnderXvfb(dir, kLineGraph);
    const std::string game = ReadText(dir / "game.out");
    // The script ends the game with TERM; a process killed by that signal would report 143, so 0
    // means it shut down by itself. Without that there is no point in measuring the picture.
    ASSERT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    // The script waits up to 60 seconds for the start of this line, then gives the drawing 12 more
    // before it stops the game.
    EXPECT_NE(game.find("LineGraph: 120 values, 21 points"), std::string::npos) << game;
    const Picture shot = LoadPicture(dir / "graph.png");
    ASSERT_GT(shot.width, 0);
    // The segments in series 1's blue (64, 140, 255), spread across the graph's width.
    int blue = 0, left = shot.width, right = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            // A pixel is packed as 0xRRGGBB.
            const uint32_t p = shot.at(x, y);
            const int red = int((p >> 16) & 0xff), green = int((p >> 8) & 0xff), b = int(p & 0xff);
            // The bounds leave some 30 steps around the line's colour: 64 is under 100, 140 lies
            // between 110 and 170, and 255 is over 220.
            if (b > 220 && red < 100 && green > 110 && green < 170) {
                ++blue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    EXPECT_GT(blue, 200);
    // A picture 1080 wide needs blue pixels more than 810 apart. With none found, right minus left
    // is minus the width, so this fails too.
    EXPECT_GT(right - left, shot.width * 3 / 4);
}

TEST_F(TestScreensInWindow, ARingClickedWithTheMouseHidesItsCentre) {
    // The script's pairs are row then column. Eight clicks surround (2,2) and the ninth repeats
    // (1,1) to close the ring.
    const auto r = RunUnderXvfb(dir, kRing);
    const std::string game = ReadText(dir / "game.out");
    ASSERT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    // The line break right after the cell makes sure that no further cell follows it on that line.
    EXPECT_NE(game.find("inside: (2,2)\n"), std::string::npos) << game;
    EXPECT_TRUE(fs::exists(dir / "ring.png"));
}
#endif

} // namespace
