#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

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
    cli.set_version_flag("--version", morvane::platform::version());
    CLI11_PARSE(cli, argc, argv);
    if (dev) morvane::platform::setDevBuild(true);
    std::printf("Morvane %s\n", morvane::platform::version().c_str());
    return 0;
}
