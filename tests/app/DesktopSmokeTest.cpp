#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "RunCommand.h"

namespace {

using RunResult = morvane::test::CommandResult;

RunResult run(const std::string& command) {
    return morvane::test::RunCommand(command + " 2>&1");
}

class DesktopRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("morvane-desktop-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string game(const std::string& args) const {
        return std::string(MORVANE_EXECUTABLE) + " --data-dir " + folder_.string() + " " + args;
    }

    std::filesystem::path folder_;
};

struct Bitmap {
    int width = 0, height = 0;
    std::set<uint32_t> colours;
};

uint32_t readLe(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + size_t(i)];
    return v;
}

// Reads an uncompressed 24- or 32-bit BMP; width 0 when it is not one.
Bitmap readBmp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    Bitmap bmp;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return bmp;
    const uint32_t offset = readLe(b, 10, 4);
    const int width = int(readLe(b, 18, 4));
    const int height = std::abs(int(readLe(b, 22, 4)));
    const int bytesPerPixel = int(readLe(b, 28, 2)) / 8;
    if (width <= 0 || height <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4))
        return bmp;
    const size_t stride = (size_t(width) * bytesPerPixel + 3) / 4 * 4;
    if (offset + stride * height > b.size())
        return bmp;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bmp.colours.insert(readLe(b, offset + y * stride + size_t(x) * bytesPerPixel, 3));
    bmp.width = width;
    bmp.height = height;
    return bmp;
}

bool haveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

TEST_F(DesktopRun, TheWindowDrawsUnderXvfbAndWritesTheLastFrame) {
#ifndef MORVANE_HAVE_SDL
    GTEST_SKIP() << "built without the window front end";
#endif
    if (!haveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto shot = folder_ / "frame.bmp";
    // A silent audio driver, so the sound path runs without a device. The X11 and D-Bus
    // libraries that SDL loads keep allocations past their unloading at exit, which the leak
    // checker cannot tell from ours: it is off for this run only.
    const RunResult r = run("env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
                            "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " +
                            game("--frames 120 --screenshot " + shot.string()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Ran 120 frames"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("running headless"), std::string::npos) << r.output;
    ASSERT_TRUE(std::filesystem::exists(shot)) << r.output;
    const Bitmap bmp = readBmp(shot);
    ASSERT_GT(bmp.width, 0) << "not a readable BMP";
    EXPECT_LT(bmp.width, bmp.height) << "the window is portrait";
    EXPECT_GT(bmp.colours.size(), 1u) << "the frame is one flat colour";
}

TEST_F(DesktopRun, AHeadlessRunEndsCleanly) {
    const RunResult r = run("env -u DISPLAY -u WAYLAND_DISPLAY " + game("--headless --frames 300"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Ran 300 frames"), std::string::npos) << r.output;
}

TEST_F(DesktopRun, AScreenshotWithoutAWindowIsReportedAsNotWritten) {
    const auto shot = folder_ / "frame.bmp";
    const RunResult r = run(game("--headless --frames 10 --screenshot " + shot.string()));
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

} // namespace
