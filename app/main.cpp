#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/app/App.h"
#include "foundation/app/GameScreens.h"
#include "foundation/data/ContentCheck.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/Storage.h"
#include "platform/Version.h"

#ifdef MORVANE_HAVE_SDL
#include "desktop/Window.h"
#endif

namespace {

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Frames a screen that waits for the player runs before a headless run without --frames
// stops there: one second at the fixed step, so that its set-up and first frames are seen.
constexpr long kWaitingScreenFrames = 64;

// Headless: fixed frames as fast as the machine allows, until --frames, a quit request, an
// empty world (nothing booted, nothing loading), or (without --frames) a screen that only
// moves on when the player acts, which a headless run cannot do.
long runHeadless(long maxFrames) {
    using namespace morvane::platform;
    Runtime& runtime = Runtime::Instance();
    SceneManager& scenes = SceneManager::Instance();
    long frames = 0;
    long waiting = 0;
    while (!runtime.quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        runtime.step(Runtime::kDefaultStep);
        ++frames;
        if (maxFrames >= 0)
            continue;
        if (runtime.objectCount() == 0 && scenes.pendingLoads() == 0) {
            std::printf("Nothing left to run\n");
            break;
        }
        if (scenes.pendingLoads() == 0 && morvane::ScreenWaitsForPlayer(scenes.activeSceneName())) {
            if (++waiting >= kWaitingScreenFrames) {
                std::printf("%s waits for the player, which a headless run cannot give; stopping\n",
                            scenes.activeSceneName().c_str());
                break;
            }
        } else {
            waiting = 0;
        }
    }
    return frames;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Morvane, a turn-based puzzle role-playing game"};
    bool headless = false;
    bool dev = false;
    std::string dataDir;
    long frames = -1;
    cli.add_flag("--headless", headless,
                 "Run without a window at a fixed frame step, as fast as the machine allows");
    cli.add_option("--data-dir", dataDir, "Folder of the saved files and settings");
    cli.add_option("--frames", frames, "Stop after this many frames");
    cli.add_flag("--dev", dev, "Turn on the development checks and logs");
    std::optional<uint64_t> seed;
    cli.add_option("--seed", seed, "Master seed: every random source derives from it, so a run replays");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Print debug and warning lines in release builds too");
    std::string screenshot;
    cli.add_option("--screenshot", screenshot,
                   "Write the last frame drawn to this BMP file at exit (window only)");
    bool checkContent = false;
    cli.add_flag("--check-content", checkContent, "Check the packaged tables and balance curves, then exit");
    cli.set_version_flag("--version", morvane::platform::version());
    CLI11_PARSE(cli, argc, argv);
    if (dev)
        morvane::platform::setDevBuild(true);
    morvane::platform::Log::SetVerbose(verbose);
    if (!dataDir.empty())
        morvane::platform::Storage::Instance().SetDataFolder(dataDir);
    if (checkContent) {
        // The problems are the report; the loaders' own error lines would only repeat them.
        morvane::platform::Log::SetEcho(false);
        const std::vector<std::string> problems = morvane::ContentCheck::Run();
        morvane::platform::Log::SetEcho(true);
        for (const std::string& problem : problems)
            std::printf("%s\n", problem.c_str());
        if (!problems.empty())
            return 1;
        std::printf("content ok\n");
        return 0;
    }
    {
        // Without a usable data folder the game still runs; it only cannot keep anything.
        auto& storage = morvane::platform::Storage::Instance();
        morvane::platform::IoResult folder = storage.EnsureDataFolder();
        if (folder)
            morvane::platform::Log::OpenFile(
                (storage.DataFolder() / morvane::platform::Log::kFileName).string());
        else
            morvane::platform::Log::Write(morvane::platform::LogLevel::Error,
                                          folder.error() + "; nothing will be saved");
    }
    {
        // Without its tables the game still starts, but every screen would be empty; say why once.
        std::error_code ec;
        const auto root = morvane::platform::Resources::Instance().Root();
        if (root.empty() || !std::filesystem::is_directory(root, ec))
            morvane::platform::Log::Write(
                morvane::platform::LogLevel::Error,
                "The game's resources were not found" +
                    (root.empty() ? std::string() : " in \"" + root.string() + "\"") +
                    " (they are looked for next to the executable, or where MORVANE_RESOURCES points)");
    }
    std::printf("Morvane %s\n", morvane::platform::version().c_str());
    if (!headless && !displayAvailable())
        headless = true;
#ifdef MORVANE_HAVE_SDL
    // Opened before the game boots, so that texts are measured with the real fonts throughout.
    std::unique_ptr<morvane::desktop::DesktopWindow> window;
    if (!headless) {
        window = morvane::desktop::DesktopWindow::Open();
        if (!window)
            std::printf("No window could be opened; running headless\n");
    }
    headless = !window;
#else
    if (!headless) {
        std::printf("This build has no window front end (SDL2 was not found); running headless\n");
        headless = true;
    }
#endif
    // Headless runs never read the system clock: game, real and wall time move with the frames.
    if (headless)
        morvane::platform::Clock::InstallFake();
    if (seed)
        morvane::platform::Random::SetMasterSeed(*seed);
    morvane::InstallGameBoot();
    morvane::platform::Runtime::RunBootCallbacks();
    long ran = 0;
    bool screenshotWritten = false;
#ifdef MORVANE_HAVE_SDL
    if (window) {
        const auto result = window->Run(frames, screenshot);
        ran = result.frames;
        screenshotWritten = result.screenshotWritten;
    }
#endif
    if (headless)
        ran = runHeadless(frames);
    morvane::platform::Runtime::Instance().notifyApplicationQuit();
    std::printf("Ran %ld frames (%.2f s of game time)\n", ran, morvane::platform::Runtime::Instance().time());
    std::printf("Screen: %s\n", morvane::platform::SceneManager::Instance().activeSceneName().c_str());
#ifdef MORVANE_HAVE_SDL
    window.reset(); // its draw hook and font measurer go before the world does
#endif
    morvane::platform::Runtime::Shutdown();
    morvane::platform::Preferences::Instance().Save(); // unsaved preferences reach the file at a normal quit
    if (!screenshot.empty()) {
        if (!screenshotWritten) {
            morvane::platform::Log::Write(morvane::platform::LogLevel::Error,
                                          headless ? "No window, so no screenshot was written"
                                                   : "The screenshot was not written");
            morvane::platform::Log::CloseFile();
            return 1;
        }
        std::printf("Screenshot: %s\n", screenshot.c_str());
    }
    morvane::platform::Log::CloseFile();
    return 0;
}
