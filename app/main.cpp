#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/data/ContentCheck.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Storage.h"
#include "platform/Version.h"

int main(int argc, char** argv) {
    CLI::App cli{"Morvane, a turn-based puzzle role-playing game"};
    bool headless = false;
    bool dev = false;
    std::string dataDir;
    long frames = -1;
    cli.add_flag("--headless", headless, "Run without a window at a fixed frame step (full-auto play)");
    cli.add_option("--data-dir", dataDir, "Folder of the saved files and settings");
    cli.add_option("--frames", frames, "Stop after this many frames");
    cli.add_flag("--dev", dev, "Turn on the development checks and logs");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Print debug and warning lines in release builds too");
    bool checkContent = false;
    cli.add_flag("--check-content", checkContent, "Check the packaged tables and balance curves, then exit");
    cli.set_version_flag("--version", morvane::platform::version());
    CLI11_PARSE(cli, argc, argv);
    if (dev) morvane::platform::setDevBuild(true);
    morvane::platform::Log::SetVerbose(verbose);
    if (!dataDir.empty()) morvane::platform::Storage::Instance().SetDataFolder(dataDir);
    if (checkContent) {
        // The problems are the report; the loaders' own error lines would only repeat them.
        morvane::platform::Log::SetEcho(false);
        const std::vector<std::string> problems = morvane::ContentCheck::Run();
        morvane::platform::Log::SetEcho(true);
        for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
        if (!problems.empty()) return 1;
        std::printf("content ok\n");
        return 0;
    }
    {
        // Without a usable data folder the game still runs; it only cannot keep anything.
        auto& storage = morvane::platform::Storage::Instance();
        morvane::platform::IoResult folder = storage.EnsureDataFolder();
        if (folder)
            morvane::platform::Log::OpenFile((storage.DataFolder() / morvane::platform::Log::kFileName).string());
        else
            morvane::platform::Log::Write(morvane::platform::LogLevel::Error,
                                          folder.error() + "; nothing will be saved");
    }
    std::printf("Morvane %s\n", morvane::platform::version().c_str());
    morvane::platform::Preferences::Instance().Save(); // unsaved preferences reach the file at a normal quit
    morvane::platform::Log::CloseFile();
    return 0;
}
