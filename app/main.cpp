#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "boot/AutoRun.h"
#include "boot/ContinueSavedRun.h"
#include "boot/GameBoot.h"
#include "boot/GameScreens.h"
#include "boot/GlobalRankAtTitle.h"
#include "boot/ScreenshotMoment.h"
#include "foundation/app/App.h"
#include "foundation/data/ContentCheck.h"
#include "foundation/game/GameManager.h"
#include "online/TitleOnlineServices.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/Storage.h"
#include "platform/Version.h"
#include "platform/services/Reachability.h"
#include "ui/GameDisplay.h"

#ifdef MORVANE_HAVE_SDL
#include "desktop/Window.h"
#endif

namespace {

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// The longest headless or window run --frames may ask for: over six months at the fixed step.
constexpr uint64_t kMaxFrames = 1000000000;

// A count written in decimal digits only ("010" is ten, never eight), from 0 to `max`.
std::optional<uint64_t> readDecimal(const std::string& text, uint64_t max) {
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const uint64_t digit = uint64_t(c - '0');
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// A CLI11 check that refuses anything but a decimal count from `min` to `max`, saying so.
std::function<std::string(const std::string&)> decimalCheck(uint64_t max, uint64_t min = 0) {
    return [min, max](const std::string& text) -> std::string {
        if (auto value = readDecimal(text, max); value && *value >= min)
            return {};
        return "\"" + text + "\" is not a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + " in decimal digits";
    };
}

// A CLI11 check that refuses a name the parser does not know, listing the names it knows.
template <class Parse>
std::function<std::string(const std::string&)> nameCheck(Parse parse, std::string known) {
    return [parse, known](const std::string& text) -> std::string {
        if (parse(text))
            return {};
        return "\"" + text + "\" is not one of " + known;
    };
}

// Screenshots are PNG or BMP, told by the file name.
std::string screenshotNameError(const std::string& name) {
    std::string ext = std::filesystem::path(name).extension().string();
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png" || ext == ".bmp")
        return {};
    return "\"" + name + "\" must end in .png or .bmp";
}

// The longest wait --screenshot-after may ask for, in seconds of the game's unscaled time.
constexpr double kMaxShotDelay = 600.0;

// Seconds written as decimal digits with an optional fraction ("1", "0.5"), from 0 to `max`.
std::optional<double> readSeconds(const std::string& text, double max) {
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (whole.empty() || (point != std::string::npos && fraction.empty()) || fraction.size() > 3)
        return std::nullopt;
    const auto w = readDecimal(whole, uint64_t(max));
    const auto f = fraction.empty() ? std::optional<uint64_t>(0) : readDecimal(fraction, 999);
    if (!w || !f)
        return std::nullopt;
    double value = double(*w);
    double scale = 1.0;
    for (size_t i = 0; i < fraction.size(); ++i)
        scale *= 10.0;
    value += double(*f) / scale;
    if (value > max)
        return std::nullopt;
    return value;
}

// Frames a screen that waits for the player runs before a headless run without --frames
// stops there: one second at the fixed step, so that its set-up and first frames are seen.
constexpr long kWaitingScreenFrames = 64;
// At most this many frames (100 s at the fixed step) wait for the title's online answers.
constexpr long kOnlineWaitFrames = 6400;

// Headless: fixed frames as fast as the machine allows, until --frames, a quit request, an
// empty world (nothing booted, nothing loading), or (without --frames) a screen that only
// moves on when the player acts, which a headless run cannot do.
long runHeadless(long maxFrames, bool autoRun) {
    using namespace morvane::platform;
    Runtime& runtime = Runtime::Instance();
    SceneManager& scenes = SceneManager::Instance();
    long frames = 0;
    long waiting = 0;
    long onlineFrames = 0;
    while (!runtime.quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        runtime.step(Runtime::kDefaultStep);
        ++frames;
        // A full-auto run plays on past the screens that wait for a player, to its end.
        if (autoRun) {
            if (morvane::AutoRunState().ended != morvane::eAutoRunEnd::None)
                break;
            // Frames would race the requests' time-outs (10 s of real time are a few hundred
            // headless frames): wait for the answers in real time instead, bounded by the
            // requests' own overall time-out.
            while (morvane::AutoRunWaitsForNetwork() && Runtime::BackgroundWorkPending())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (maxFrames >= 0)
            continue;
        if (runtime.objectCount() == 0 && scenes.pendingLoads() == 0) {
            std::printf("Nothing left to run\n");
            break;
        }
        if (scenes.pendingLoads() == 0 && morvane::ScreenWaitsForPlayer(scenes.activeSceneName())) {
            // The title's mirror and update check answer in real time: wait for them (bounded by
            // their requests' own time-outs) before the run stops there.
            if (morvane::TitleOnlineServices::Pending() && onlineFrames < kOnlineWaitFrames) {
                ++onlineFrames;
                while (Runtime::BackgroundWorkPending())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                waiting = 0;
                continue;
            }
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

// Where the run left the random sources: with --seed the same run prints the same draws, and
// another seed other ones.
void printNextDraws() {
    using morvane::platform::Random;
    const int global = Random::global().Range(0, 1000000);
    const int blocks = Random::blockSelector().Next(0, 1000000);
    const int fresh = Random::fresh()->Next(0, 1000000);
    std::printf("Next random draws: global %d, block selector %d, fresh %d\n", global, blocks, fresh);
}

} // namespace

int main(int argc, char** argv) {
    // Line by line even into a pipe: the lines keep their order with the log's, and a killed
    // run loses none of them.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Past a file-size limit a write fails with an error, which the saves report, rather than
    // killing the game in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App cli{"Morvane, a turn-based puzzle role-playing game"};
    bool headless = false;
    bool dev = false;
    std::string dataDir;
    cli.add_flag("--headless", headless,
                 "Run without a window at a fixed frame step, as fast as the machine allows");
    cli.add_option("--data-dir", dataDir, "Folder of the saved files and settings")->type_name("FOLDER");
    // Counts are taken as text and read here: decimal only, and refused when out of range.
    std::string framesText;
    cli.add_option("--frames", framesText,
                   "Stop after this many frames (0 to " + std::to_string(kMaxFrames) +
                       "); without it the game runs until it quits, the window is closed or, headless, "
                       "a screen waits for the player")
        ->check(decimalCheck(kMaxFrames))
        ->type_name("N");
    CLI::Option* devOption = cli.add_flag("--dev", dev, "Turn on the development checks and logs");
    std::string seedText;
    cli.add_option("--seed", seedText,
                   "Master seed (0 to 18446744073709551615): every random source derives from it, so a "
                   "run replays")
        ->check(decimalCheck(UINT64_MAX))
        ->type_name("N");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Print debug and warning lines in release builds too");
    std::string screenshot;
    cli.add_option(
           "--screenshot", screenshot,
           "Write the last frame drawn to this file at exit, as PNG (.png) or BMP (.bmp); window only")
        ->check(screenshotNameError)
        ->type_name("FILE");
    std::vector<std::string> shotLines;
    cli.add_option("--screenshot-on", shotLines,
                   "With --screenshot: take the picture once the game has logged a line holding this text "
                   "(given again: a later line holding the next one), then quit; no picture when the "
                   "run ends before")
        ->needs("--screenshot")
        ->allow_extra_args(false)
        ->type_name("TEXT");
    std::string shotAfterText;
    cli.add_option("--screenshot-after", shotAfterText,
                   "With --screenshot-on: seconds of the game's unscaled time between that line and the "
                   "picture (0 to 600, default 0: the next frame)")
        ->needs("--screenshot-on")
        ->check([](const std::string& text) -> std::string {
            if (readSeconds(text, kMaxShotDelay))
                return {};
            return "\"" + text + "\" is not a number of seconds from 0 to 600 (at most three decimals)";
        })
        ->type_name("S");
    bool continueRun = false;
    CLI::Option* continueOption =
        cli.add_flag("--continue", continueRun,
                     "Continue the saved run on the game screen once the title screen is reached");
    bool globalRank = false;
    CLI::Option* globalRankOption =
        cli.add_flag("--global-rank", globalRank,
                     "Open the online ranking once the title screen is reached, without the menu");
    bool offline = false;
    cli.add_flag("--offline", offline, "Act as if the network could not be reached");
    bool checkContent = false;
    cli.add_flag("--check-content", checkContent, "Check the packaged tables and balance curves, then exit");
    bool autoRun = false;
    CLI::Option* autoOption = cli.add_flag(
        "--auto", autoRun,
        "Play full-auto: continue the data folder's saved run, or start a new one, and play it to "
        "game over; ends with the line \"run over: seed=N turns=T score=S level=L ended=E\"");
    std::string difficultyName, className, raceName;
    cli.add_option("--difficulty", difficultyName,
                   "The new run's difficulty with --auto: " + morvane::DifficultyNames() +
                       " (default Normal)")
        ->check(nameCheck(morvane::DifficultyFromName, morvane::DifficultyNames()))
        ->needs(autoOption)
        ->type_name("D");
    cli.add_option("--class", className,
                   "The new run's class with --auto: " + morvane::ClassNames() + " (default Adventurer)")
        ->check(nameCheck(morvane::ClassFromName, morvane::ClassNames()))
        ->needs(autoOption)
        ->type_name("C");
    cli.add_option("--race", raceName,
                   "The new run's race with --auto: " + morvane::RaceNames() + " (default: the class's own)")
        ->check(nameCheck(morvane::RaceFromName, morvane::RaceNames()))
        ->needs(autoOption)
        ->type_name("R");
    std::string stallText;
    cli.add_option("--stall-seconds", stallText,
                   "With --auto: how long the run may show no progress (no turn, move, gain, hit or screen "
                   "change) before it is reported as stalled and ends with exit code 1, in seconds of the "
                   "game's frame time (headless 1/60 s a frame, however fast the frames run); " +
                       std::to_string(morvane::kAutoRunMinStallSeconds) + " to " +
                       std::to_string(morvane::kAutoRunMaxStallSeconds) + ", default " +
                       std::to_string(int(morvane::kAutoRunStallSeconds)))
        ->check(decimalCheck(morvane::kAutoRunMaxStallSeconds, morvane::kAutoRunMinStallSeconds))
        ->needs(autoOption)
        ->type_name("S");
    std::string testScreen;
    std::string testScreenNames;
    for (const morvane::ScreenEntry& screen : morvane::TestScreens())
        testScreenNames += (testScreenNames.empty() ? "" : ", ") + std::string(screen.name);
    cli.add_option("--screen", testScreen,
                   "With --dev: open this test screen instead of the logo: " + testScreenNames)
        ->check(nameCheck(
            [](const std::string& name) {
                for (const morvane::ScreenEntry& screen : morvane::TestScreens())
                    if (name == screen.name)
                        return true;
                return false;
            },
            testScreenNames))
        ->needs(devOption)
        ->excludes(autoOption)
        ->excludes(continueOption)
        ->excludes(globalRankOption)
        ->type_name("NAME");
    cli.set_version_flag("--version", morvane::platform::version());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e); // --help, --version
    } catch (const CLI::ParseError& e) {
        // A usage error: the message, then the usual exit code of a refused command line.
        (void)cli.exit(e);
        return 2;
    }
    const long frames = framesText.empty() ? -1 : long(*readDecimal(framesText, kMaxFrames));
    std::optional<uint64_t> seed;
    if (!seedText.empty())
        seed = readDecimal(seedText, UINT64_MAX);
    if (dev)
        morvane::platform::setDevBuild(true);
    if (offline)
        morvane::platform::Reachability::Force(morvane::platform::NetworkReachability::NotReachable);
    morvane::platform::Log::SetVerbose(verbose);
    if (!dataDir.empty())
        morvane::platform::Storage::Instance().SetDataFolder(dataDir);
    // Saves go to the disk off the main thread; quitting waits for them below.
    morvane::platform::Storage::Instance().SetWriteBehind(true);
    if (checkContent) {
        // The problems are the report; the loaders' own error lines would only repeat them.
        morvane::platform::Log::SetEcho(false);
        std::vector<std::string> problems = morvane::ContentCheck::Run();
        for (std::string& problem : morvane::CheckDisplayContent())
            problems.push_back(std::move(problem));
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
        const std::filesystem::path logPath = storage.DataFolder() / morvane::platform::Log::kFileName;
        // An existing folder gets its log first, so the first use's clean-up of left temporary
        // files is written there too; a new folder has nothing to clean.
        std::error_code ec;
        const bool usable = std::filesystem::is_directory(storage.DataFolder(), ec) &&
                            ::access(storage.DataFolder().c_str(), W_OK | X_OK) == 0;
        const bool logOpen = usable && morvane::platform::Log::OpenFile(logPath.string());
        morvane::platform::IoResult folder = storage.EnsureDataFolder();
        if (folder) {
            if (!logOpen)
                morvane::platform::Log::OpenFile(logPath.string());
        } else // said once: every later save would only repeat it
            morvane::platform::Log::ReportLasting(morvane::platform::LogLevel::Error, folder.error(),
                                                  folder.error() + "; nothing will be saved this run");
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
    // Headless runs play on a fake clock: game, real and wall time move with the frames, so a
    // seed replays. What they write down (scores, game log lines) carries the real date and time.
    if (headless) {
        morvane::platform::Clock::InstallFake();
        morvane::platform::Clock::InstallStamps(std::make_shared<morvane::platform::SystemClock>());
    }
    // A full-auto run always has a seed, so that its summary line names a run that replays.
    if (autoRun && !seed)
        seed = (uint64_t(std::random_device{}()) << 32) | std::random_device{}();
    if (seed) {
        morvane::platform::Random::SetMasterSeed(*seed);
        std::printf("Seed: %llu\n", static_cast<unsigned long long>(*seed));
    }
    morvane::InstallGameBoot();
    morvane::platform::Runtime::RunBootCallbacks();
    // The application object starts at the next frame: it opens the test screen in the logo's place.
    if (!testScreen.empty() && morvane::App::Instance)
        morvane::App::Instance->firstScene = testScreen;
    if (autoRun) {
        morvane::GameManager::Instance().isAuto = true;
        morvane::AutoRunChoice choice;
        if (!difficultyName.empty())
            choice.difficulty = morvane::DifficultyFromName(difficultyName);
        if (!className.empty())
            choice.classType = morvane::ClassFromName(className);
        if (!raceName.empty())
            choice.raceType = morvane::RaceFromName(raceName);
        double stallSeconds = morvane::kAutoRunStallSeconds;
        if (!stallText.empty())
            stallSeconds = double(*readDecimal(stallText, morvane::kAutoRunMaxStallSeconds));
        morvane::StartAutoRunAtTitle(choice, stallSeconds);
    } else if (continueRun)
        morvane::ContinueSavedRunAtTitle();
    else if (globalRank)
        morvane::OpenGlobalRankAtTitle();
    long ran = 0;
    bool screenshotWritten = false;
    std::optional<morvane::ScreenshotMoment> shotMoment;
    if (!shotLines.empty()) {
        shotMoment.emplace(shotLines,
                           shotAfterText.empty() ? 0.0 : *readSeconds(shotAfterText, kMaxShotDelay));
        shotMoment->Start();
    }
#ifdef MORVANE_HAVE_SDL
    if (window) {
        std::function<bool()> shotDue;
        if (shotMoment)
            shotDue = [&shotMoment] {
                return shotMoment->Due(morvane::platform::Runtime::Instance().unscaledTime());
            };
        // A full-auto run ends by itself at its end, as it does headless.
        const auto result = window->Run(
            frames, screenshot,
            [autoRun] { return autoRun && morvane::AutoRunState().ended != morvane::eAutoRunEnd::None; },
            shotDue);
        ran = result.frames;
        screenshotWritten = result.screenshotWritten;
    }
#endif
    if (headless)
        ran = runHeadless(frames, autoRun);
    morvane::platform::Runtime::Instance().notifyApplicationQuit();
    std::printf("Ran %ld frames (%.2f s of game time)\n", ran, morvane::platform::Runtime::Instance().time());
    std::printf("Screen: %s\n", morvane::platform::SceneManager::Instance().activeSceneName().c_str());
    if (seed)
        printNextDraws();
#ifdef MORVANE_HAVE_SDL
    window.reset(); // its draw hook and font measurer go before the world does
#endif
    morvane::platform::Runtime::Shutdown();
    // Unsaved preferences reach the file at a normal quit; the store logs a failure itself.
    (void)morvane::platform::Preferences::Instance().Save();
    // However the run ends (window closed, game over, the back key twice), every save is on
    // the disk before the process goes.
    morvane::platform::Storage::Instance().FinishWrites();
    if (!screenshot.empty()) {
        if (!screenshotWritten) {
            morvane::platform::Log::Write(morvane::platform::LogLevel::Error,
                                          headless ? "No window, so no screenshot was written"
                                          : shotMoment
                                              ? "The screenshot was not written: " + shotMoment->Waiting()
                                              : "The screenshot was not written");
            morvane::platform::Log::CloseFile();
            return 1;
        }
        std::printf("Screenshot: %s\n", screenshot.c_str());
    }
    int code = 0;
    if (autoRun) {
        // Stopped by --frames before its end: the line says how far it came.
        if (frames >= 0 && ran >= frames && morvane::AutoRunState().ended == morvane::eAutoRunEnd::None)
            morvane::MarkAutoRunStoppedByFrames();
        const morvane::AutoRunReport& report = morvane::AutoRunState();
        if (report.ended == morvane::eAutoRunEnd::Stall) {
            morvane::platform::Log::Write(morvane::platform::LogLevel::Error,
                                          "The run stalled: nothing moved on for a long stretch; " +
                                              report.stallState);
            code = 1;
        }
        if (report.ended == morvane::eAutoRunEnd::Unplayable) {
            morvane::platform::Log::Write(morvane::platform::LogLevel::Error,
                                          "The run cannot be played: " + report.refusal);
            code = 1;
        }
        if (report.ended != morvane::eAutoRunEnd::None)
            std::printf("%s\n", morvane::AutoRunSummary(*seed, report).c_str());
    }
    morvane::platform::Log::CloseFile();
    return code;
}
