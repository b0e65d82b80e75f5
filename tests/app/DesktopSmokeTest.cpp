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
#include "WindowDrive.h"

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

#ifdef MORVANE_HAVE_SDL
// A screenshot as the test reads it: its format by its first bytes, its size, and how many of
// its pixels are the logo's gold (the background gradient has none).
struct Shot {
    std::string format;
    int width = 0, height = 0;
    int gold = 0;
};

Shot readShot(const std::filesystem::path& path) {
    Shot shot;
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, sizeof magic);
    if (std::string(magic, 8) == "\x89PNG\r\n\x1a\n")
        shot.format = "PNG";
    else if (magic[0] == 'B' && magic[1] == 'M')
        shot.format = "BMP";
    const morvane::test::Picture picture = morvane::test::LoadPicture(path);
    shot.width = picture.width;
    shot.height = picture.height;
    for (uint32_t p : picture.pixels) {
        const int r = int(p >> 16) & 0xFF, b = int(p) & 0xFF;
        shot.gold += r > 120 && r > b + 60 ? 1 : 0;
    }
    return shot;
}
#endif

bool haveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// The window's first frame shows the logo fully transparent; thirty frames later (half a
// second at least, the window's frames being capped at 60 a second) it has faded in, and it
// holds until 2.1 s. Each run writes its last frame, once as BMP and once as PNG.
TEST_F(DesktopRun, TheWindowDrawsTheLogoFadingInUnderXvfbAndWritesTheLastFrame) {
#ifndef MORVANE_HAVE_SDL
    GTEST_SKIP() << "built without the window front end";
#else
    if (!haveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed";
    auto shoot = [this](int frames, const std::string& name) {
        const auto shot = folder_ / name;
        // A silent audio driver, so the sound path runs without a device. The X11 and D-Bus
        // libraries that SDL loads keep allocations past their unloading at exit, which the leak
        // checker cannot tell from ours: it is off for this run only.
        const RunResult r =
            run("env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
                "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " +
                game("--frames " + std::to_string(frames) + " --screenshot " + shot.string()));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("Ran " + std::to_string(frames) + " frames"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("running headless"), std::string::npos) << r.output;
        return readShot(shot);
    };
    const Shot first = shoot(1, "first.bmp");
    const Shot faded = shoot(30, "faded.png");
    EXPECT_EQ(first.format, "BMP");
    EXPECT_EQ(faded.format, "PNG");
    ASSERT_GT(first.width, 0) << "not a readable picture";
    ASSERT_GT(faded.width, 0) << "not a readable picture";
    EXPECT_LT(faded.width, faded.height) << "the window is portrait";
    EXPECT_EQ(first.gold, 0) << "the logo starts transparent";
    EXPECT_GT(faded.gold, 2000) << "the logo's name in gold, faded in";
#endif
}

// On a machine without a sound card, the window's start says once that the game runs silent,
// and no sound library fills the terminal with its own errors.
TEST_F(DesktopRun, WithoutASoundCardTheWindowSaysOnceThatItRunsSilent) {
#ifndef MORVANE_HAVE_SDL
    GTEST_SKIP() << "built without the window front end";
#else
    if (!haveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed";
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    std::getline(cards, first);
    if (first.find_first_of("0123456789") != std::string::npos)
        GTEST_SKIP() << "this machine has a sound card";
    const RunResult r = run("env -u WAYLAND_DISPLAY -u SDL_AUDIODRIVER -u PULSE_SERVER SDL_VIDEODRIVER=x11 "
                            "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " +
                            game("--frames 3"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("ALSA"), std::string::npos) << r.output;
    const std::string said = "No audio device: the game runs silent\n";
    const size_t silent = r.output.find(said);
    ASSERT_NE(silent, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("silent", silent + said.size()), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("sound"), std::string::npos) << r.output;
#endif
}

TEST_F(DesktopRun, AHeadlessRunEndsCleanly) {
    const RunResult r = run("env -u DISPLAY -u WAYLAND_DISPLAY " + game("--headless --frames 300"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Ran 300 frames"), std::string::npos) << r.output;
}

TEST_F(DesktopRun, AScreenshotWithoutAWindowIsReportedAsNotWritten) {
    const auto shot = folder_ / "frame.png";
    const RunResult r = run(game("--headless --frames 10 --screenshot " + shot.string()));
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("No window, so no screenshot was written"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(DesktopRun, AScreenshotNameThatIsNeitherPngNorBmpIsRefusedBeforeTheRun) {
    const auto shot = folder_ / "frame.jpg";
    const RunResult r = run(game("--frames 10 --screenshot " + shot.string()));
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("must end in .png or .bmp"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Ran "), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

} // namespace
