#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "WindowDrive.h"

namespace {

using namespace morvane::test;

// The hand through the X server: a trace over the three swords of row 3 onto the Spiked enemy
// below the last one, released. The game takes its picture itself at the stage's moment and
// quits. The game runs at its slowest speed (0.5), so that a flight lasts at least two seconds
// of game time, and with a fixed seed, so that the enemies' hit rolls the same against the
// armour.
const char* const kDriveTrace = R"(
wait_for_board
measure
xdotool mousemove --window "$wid" $(x 3) $(y 3); sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove --window "$wid" $(x 4) $(y 3); sleep 0.3
xdotool mousemove --window "$wid" $(x 5) $(y 3); sleep 0.3
xdotool mousemove --window "$wid" $(x 5) $(y 2); sleep 0.3
xdotool mouseup 1
wait $pid
echo "game exit $?"
)";

struct Stage {
    const char* name;
    // The picture's moment, as the game's own options.
    const char* moment;
};

const Stage kMidReflection{"reflection-flying",
                           "--screenshot-on UITextSpecialSpiky.Init --screenshot-after 0.2"};
const Stage kMidHit{"hit-flying", "--screenshot-on 'TransformWithAnimCurve: flying' --screenshot-after 0.6"};
const Stage kAtShield{"at-shield", "--screenshot-on 'TransformWithAnimCurve: the first leg landed'"};
const Stage kLanded{"landed",
                    "--screenshot-on 'TransformWithAnimCurve: the second leg landed' --screenshot-on "
                    "'turn 13 is the player' --screenshot-after 1"};

struct Played {
    std::string output, game, saved;
    std::filesystem::path shot;
};

// The screenshots stay in the build folder for a look.
Played Play(const Stage& stage) {
    const auto dir = SavedRunFolder(std::string("combat-") + stage.name, "SavedRunSpiked");
    std::ofstream(dir / "preferences.json") << "{\"game_speed\": 0.5}";
    Played p;
    p.output =
        RunUnderXvfb(dir, std::string("#!/bin/sh\ntimeout 200 \"$GAME\" --data-dir \"$DIR\" --continue "
                                      "--seed 7 --frames 100000 --screenshot \"$DIR/shot.png\" ") +
                              stage.moment + " > \"$DIR/game.out\" 2>&1 &\npid=$!\n" + kDriveHelpers +
                              kDriveTrace)
            .output;
    p.game = ReadText(dir / "game.out");
    p.saved = ReadText(dir / "game_info.json");
    const auto folder = std::filesystem::current_path() / "combat-screenshots";
    std::filesystem::create_directories(folder);
    p.shot = folder / (std::string(stage.name) + ".png");
    std::filesystem::remove(p.shot);
    std::error_code missing; // no picture: the stage's checks fail on it
    std::filesystem::copy_file(dir / "shot.png", p.shot, std::filesystem::copy_options::overwrite_existing,
                               missing);
    std::filesystem::remove_all(dir);
    return p;
}

#ifdef MORVANE_HAVE_SDL
// A screenshot read in canvas units: (0, 0) the middle, y up, 1080 x 1920 across the view,
// which fills the portrait window.
class Canvas {
public:
    explicit Canvas(const std::filesystem::path& path) : picture_(LoadPicture(path)) {}
    bool ok() const { return picture_.width > 0; }
    bool Near(int px, int py, uint32_t rgb, int tolerance) const {
        if (px < 0 || py < 0 || px >= picture_.width || py >= picture_.height)
            return false;
        const uint32_t c = picture_.at(px, py);
        auto close = [&](int shift) {
            return std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) <= tolerance;
        };
        return close(16) && close(8) && close(0);
    }
    // Pixels of the colour in the canvas rectangle.
    int Count(float x0, float y0, float x1, float y1, uint32_t rgb, int tolerance = 3) const {
        return CountWhere(x0, y0, x1, y1, [&](int px, int py) { return Near(px, py, rgb, tolerance); });
    }
    // Pixels the test (of 0xRRGGBB) holds for in the canvas rectangle.
    int CountWhere(float x0, float y0, float x1, float y1, const std::function<bool(int, int)>& test) const {
        int n = 0;
        for (int py = toY(y1); py <= toY(y0); ++py)
            for (int px = toX(x0); px <= toX(x1); ++px)
                n +=
                    px >= 0 && py >= 0 && px < picture_.width && py < picture_.height && test(px, py) ? 1 : 0;
        return n;
    }
    uint32_t At(int px, int py) const { return picture_.at(px, py) & 0xFFFFFFu; }
    // The share of the rectangle's columns that hold the colour: a horizontal gauge's fill.
    float FilledShare(float x0, float y0, float x1, float y1, uint32_t rgb) const {
        int filled = 0, columns = 0;
        for (int px = toX(x0); px <= toX(x1); ++px, ++columns)
            for (int py = toY(y1); py <= toY(y0); ++py)
                if (Near(px, py, rgb, 12)) {
                    ++filled;
                    break;
                }
        return columns ? float(filled) / float(columns) : 0.0f;
    }

private:
    int toX(float x) const { return int(std::lround(picture_.width / 2.0 + x * picture_.width / 1080.0)); }
    int toY(float y) const { return int(std::lround(picture_.height / 2.0 - y * picture_.height / 1920.0)); }
    Picture picture_;
};

// The texts' colours as their templates give them, and the health gauge's.
constexpr uint32_t kReflected = 0xFF6A5A, kHit = 0xFF5A5A, kHealthFill = 0xE53950, kCaption = 0xFFFFFF;
float HealthShare(const Canvas& c) {
    return c.FilledShare(-500, -648, 500, -600, kHealthFill);
}
int Reflected(const Canvas& c) {
    return c.Count(-540, -960, 540, 960, kReflected);
}
// A letter's edge blended over another colour can hit a text's colour by chance.
constexpr int kStray = 8;
int Hit(const Canvas& c) {
    return c.Count(-540, -960, 540, 960, kHit);
}
// The broken shield's blue at the armour counter, whatever its fade: nothing else there is
// that blue.
int BrokenShield(const Canvas& c) {
    return c.CountWhere(34, -803, 154, -683, [&c](int px, int py) {
        const uint32_t rgb = c.At(px, py);
        const int r = int(rgb >> 16), b = int(rgb & 0xFF);
        return b >= 110 && b - r >= 50;
    });
}
// The white letters of "Enemies attack for" over the board.
int Caption(const Canvas& c) {
    return c.Count(-300, 195, 300, 265, kCaption);
}
#endif

// A saved poisoned run at 40 of 44 health behind 2 armour, two ready skulls (2 damage each)
// at the bottom left and a Spiked enemy of 36 health at row 2, column 5. The trace hits it
// for 17, which its spikes send back as a flying text to the health counter; then the
// skulls' hit flies to the armour counter, breaks the armour there and flies on to health. Each stage is a
// run of its own, whose picture the game takes at the moment the stage names.
TEST(CombatTextsInWindow, TheReflectionAndTheEnemiesHitChangeHealthOnlyWhenTheyLand) {
#ifndef MORVANE_HAVE_SDL
    GTEST_SKIP() << "built without the window front end";
#else
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const Played reflection = Play(kMidReflection), hit = Play(kMidHit), shield = Play(kAtShield),
                 landed = Play(kLanded);
    for (const Played* p : {&reflection, &hit, &shield, &landed}) {
        EXPECT_NE(p->output.find("game exit 0"), std::string::npos) << p->output << p->game;
        EXPECT_EQ(p->game.find("[error]"), std::string::npos) << p->game;
    }
    const Canvas whileReflected(reflection.shot), whileHit(hit.shot), afterwards(landed.shot);
    ASSERT_TRUE(whileReflected.ok() && whileHit.ok() && afterwards.ok());

    // The reflected 17 is on its way and health still reads 40/44.
    EXPECT_EQ(reflection.game.find("UITextSpecialSpiky landed"), std::string::npos)
        << "the picture was to be taken before the text landed";
    EXPECT_GT(Reflected(whileReflected), 30);
    EXPECT_NEAR(HealthShare(whileReflected), 40.0f / 44.0f, 0.015f);
    EXPECT_LT(Hit(whileReflected), kStray);

    // It landed (40 - 17 = 23): the enemies' hit flies under its caption, health not yet hit.
    EXPECT_NE(hit.game.find("UITextSpecialSpiky landed"), std::string::npos);
    EXPECT_EQ(hit.game.find("TransformWithAnimCurve: the second leg landed"), std::string::npos);
    EXPECT_LT(Reflected(whileHit), kStray);
    EXPECT_GT(Hit(whileHit), 30) << "the hit's number is drawn while it flies";
    EXPECT_GT(Caption(whileHit), 200);
    EXPECT_NEAR(HealthShare(whileHit), 23.0f / 44.0f, 0.015f);
    EXPECT_LT(BrokenShield(whileHit), kStray);

    // At the armour counter the hit broke the armour (2 absorbed) and flies on with the rest,
    // health still untouched.
    const Canvas atShield(shield.shot);
    ASSERT_TRUE(atShield.ok());
    EXPECT_EQ(shield.game.find("TransformWithAnimCurve: the second leg landed"), std::string::npos);
    EXPECT_GT(BrokenShield(atShield), 100);
    EXPECT_GT(Hit(atShield), 30) << "the rest flies on to health";
    EXPECT_NEAR(HealthShare(atShield), 23.0f / 44.0f, 0.015f);

    // Both legs landed and the next turn was saved: the gauge shows what the file holds,
    // below 23, and the caption and the number are gone.
    const double health = JsonNumber(landed.saved, "health") /* the hero's, first in the file */;
    EXPECT_LT(health, 23.0);
    EXPECT_GT(health, 0.0);
    EXPECT_NEAR(HealthShare(afterwards), float(health / 44.0), 0.015f);
    EXPECT_LT(Hit(afterwards), kStray);
    EXPECT_LT(Reflected(afterwards), kStray);
    EXPECT_LT(Caption(afterwards), 50);
    EXPECT_LT(BrokenShield(afterwards), kStray);
#endif
}

} // namespace
