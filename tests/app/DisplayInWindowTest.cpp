#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "RunCommand.h"
#include "platform/Version.h"

namespace {

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A screenshot as the window writes it (BMP), read in canvas units: (0, 0) the middle, y up,
// 1080 x 1920 across the window.
class Shot {
public:
    explicit Shot(const std::string& bytes) {
        auto u32 = [&](size_t at) {
            return at + 4 <= bytes.size()
                       ? uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                             uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24
                       : 0u;
        };
        if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
            return;
        data_ = bytes;
        offset_ = u32(10);
        width_ = int(int32_t(u32(18)));
        height_ = int(int32_t(u32(22)));
        bytesPerPixel_ = int(uint8_t(bytes[28])) / 8;
        bottomUp_ = height_ > 0;
        height_ = std::abs(height_);
        stride_ = (width_ * bytesPerPixel_ + 3) / 4 * 4;
    }
    bool ok() const { return width_ > 0 && height_ > 0 && bytesPerPixel_ >= 3; }
    // Pixels within `tolerance` of the colour in the canvas rectangle.
    int count(float x0, float y0, float x1, float y1, int r, int g, int b, int tolerance) const {
        int n = 0;
        for (int py = toY(y1); py <= toY(y0); ++py)
            for (int px = toX(x0); px <= toX(x1); ++px) {
                if (px < 0 || py < 0 || px >= width_ || py >= height_)
                    continue;
                const size_t row = size_t(bottomUp_ ? height_ - 1 - py : py);
                const size_t at = offset_ + row * size_t(stride_) + size_t(px) * size_t(bytesPerPixel_);
                if (at + 2 >= data_.size())
                    continue;
                const int pb = uint8_t(data_[at]), pg = uint8_t(data_[at + 1]), pr = uint8_t(data_[at + 2]);
                if (std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance &&
                    std::abs(pb - b) <= tolerance)
                    ++n;
            }
        return n;
    }

private:
    int toX(float x) const { return int(std::lround(width_ / 2.0 + x * width_ / 1080.0)); }
    int toY(float y) const { return int(std::lround(height_ / 2.0 - y * height_ / 1920.0)); }
    std::string data_;
    size_t offset_ = 0;
    int width_ = 0, height_ = 0, bytesPerPixel_ = 0, stride_ = 0;
    bool bottomUp_ = true;
};

// The player's hand through the X server. Points are in canvas units (the display's layout):
// the weapon damage at (-180, -550), the first skill slot at (-375, -855), the second at
// (-125, -855). Each step waits for the game to say what it showed, never for a fixed time,
// and the game takes its picture itself once it has shown the last one, then quits.
const char* const kDrive = R"(#!/bin/sh
out="$DIR/$SHOT.out"
case "$SHOT" in
held.bmp) set -- --screenshot-on UIBubblePicker.Show ;;
described.bmp) set -- --screenshot-on UIBubblePicker.Hide --screenshot-on UISkillDescription.Show ;;
used.bmp) set -- --screenshot-on "Slot 0 uses HEAL." ;;
esac
timeout 150 "$GAME" --data-dir "$DIR" --continue --frames 100000 --screenshot "$DIR/$SHOT" "$@" --screenshot-after 0.2 > "$out" 2>&1 &
pid=$!
i=0
until grep -q "Character:" "$out" || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done
sleep 2
wid=$(xdotool search --sync --name '^Morvane$' | tail -1)
eval $(xdotool getwindowgeometry --shell "$wid")
at() { xdotool mousemove --window "$wid" $((WIDTH / 2 + $1 * WIDTH / 1080)) $((HEIGHT / 2 - $2 * HEIGHT / 1920)); sleep 0.3; }
# Waits (up to 150 s) for the game to say the line.
said() {
  i=0
  until grep -qF "$1" "$out" || [ $i -ge 1500 ]; do sleep 0.1; i=$((i + 1)); done
}
case "$SHOT" in
held.bmp)
  at -180 -550; xdotool mousedown 1 ;;
described.bmp)
  at -180 -550; xdotool mousedown 1; said UIBubblePicker.Show
  xdotool mouseup 1; said UIBubblePicker.Hide
  at -125 -855; xdotool mousedown 1 ;;
used.bmp)
  at -375 -855; xdotool click 1 ;;
esac
wait $pid
echo "game exit $?"
)";

std::string drive(const std::filesystem::path& dir, const char* shot) {
    const auto r = morvane::test::RunCommand(
        "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 GAME=" +
        std::string(MORVANE_EXECUTABLE) + " DIR=" + dir.string() + " SHOT=" + shot +
        " timeout 180 xvfb-run -a -s '-screen 0 1080x1920x24' sh " + (dir / "drive.sh").string() + " 2>&1");
    return r.output;
}

// A saved run whose hero is poisoned at 37 health with 3.5 armour and 12.6 gold, a special
// enemy waiting, Heal ready in the first slot and Fireball at 2 of 5 in the second.
TEST(DisplayInWindow, AHeldValueExplainsItselfUntilReleasedAHeldSlotDescribesItsSkillAndATapUsesIt) {
#ifndef MORVANE_HAVE_SDL
    GTEST_SKIP() << "built without the window front end";
#else
    if (!have("xvfb-run") || !have("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const auto dir =
        std::filesystem::temp_directory_path() / ("morvane-display-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "drive.sh") << kDrive;
    auto freshRun = [&dir] {
        std::ofstream(dir / "app_info.json")
            << "{\n  \"version\": \"" << morvane::platform::version() << "\"\n}";
        std::filesystem::copy_file(std::string(MORVANE_TEST_FIXTURES) + "/SavedRunDisplay/game_info.json",
                                   dir / "game_info.json", std::filesystem::copy_options::overwrite_existing);
    };
    std::map<std::string, std::string> said, shots;
    for (const char* shot : {"held.bmp", "described.bmp", "used.bmp"}) {
        freshRun();
        const std::string output = drive(dir, shot);
        said[shot] = readFile(dir / (std::string(shot) + ".out"));
        shots[shot] = readFile(dir / shot);
        EXPECT_NE(output.find("game exit 0"), std::string::npos) << output << said[shot];
        EXPECT_EQ(said[shot].find("[error]"), std::string::npos) << said[shot];
    }
    EXPECT_NE(said["used.bmp"].find("Slot 0 uses HEAL."), std::string::npos)
        << "the tap used the ready skill";

    const Shot whileHeld(shots["held.bmp"]), described(shots["described.bmp"]), afterwards(shots["used.bmp"]);
    ASSERT_TRUE(whileHeld.ok() && described.ok() && afterwards.ok());
    // The saved hero's 37 of 44 health, in the poison look (the gauge's green back plate).
    auto healthShare = [](const Shot& s) {
        int filled = 0, columns = 0;
        for (int x = -500; x <= 500; x += 2, ++columns)
            filled += s.count(float(x), -648, float(x), -600, 229, 57, 80, 12) > 0 ? 1 : 0;
        return float(filled) / float(columns);
    };
    EXPECT_NEAR(healthShare(whileHeld), 37.0f / 44.0f, 0.015f);
    EXPECT_GT(whileHeld.count(-500, -648, 500, -600, 45, 100, 45, 6), 1000);
    // The speech bubble (light paper) stands above the weapon damage while it is held, and is
    // gone once the finger let go.
    auto bubble = [](const Shot& s) { return s.count(-380, -460, 380, -380, 244, 241, 232, 6); };
    EXPECT_GT(bubble(whileHeld), 2000);
    EXPECT_LT(bubble(described), 50);
    // The held second slot's description panel covers the board's lower rows, its skill's
    // name in gold ("Fireball (5/5)") at its top.
    auto panel = [](const Shot& s) { return s.count(-310, -255, 470, -195, 43, 50, 69, 2); };
    EXPECT_GT(panel(described), 8000);
    EXPECT_LT(panel(whileHeld), 100);
    EXPECT_GT(described.count(-310, -255, 470, -195, 255, 224, 122, 3), 200);
    // The ready glow rings the first slot until the tap used its skill.
    auto glow = [](const Shot& s) {
        int n = 0;
        for (auto [x, y] : {std::pair{-375 - 112, -855}, {-375 + 112, -855}, {-375, -855 + 112}})
            n += s.count(float(x - 8), float(y - 8), float(x + 8), float(y + 8), 255, 224, 122, 40);
        return n;
    };
    EXPECT_GT(glow(whileHeld), 10);
    EXPECT_EQ(glow(afterwards), 0);
    if (!HasFailure())
        std::filesystem::remove_all(dir);
#endif
}

} // namespace
