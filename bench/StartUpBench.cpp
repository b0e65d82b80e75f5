#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PackagedFiles.h"
#include "boot/GameBoot.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"

namespace {

using namespace morvane::platform;
namespace fs = std::filesystem;

// A fresh world on an empty data folder, as a first start finds it.
void FreshWorld(const fs::path& folder) {
    Singletons::ResetAll();
    Runtime::Reset();
    fs::remove_all(folder);
    Storage::Instance().SetDataFolder(folder);
    Resources::Instance().SetRoot(MORVANE_SOURCE_RESOURCES);
    Clock::InstallFake();
}

// Boot to the first frame of the title screen, in process: the tables, curves and
// localisation, the application and screen set-up and the logo's frames (stepped at the fixed
// frame length, never waited for). The process start and library loading are left to
// bench/startup.sh, which times the executable.
void BM_StartUpToTitle(benchmark::State& state) {
    Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-start-up";
    long frames = 0;
    bool reached = false;
    for (auto _ : state) {
        state.PauseTiming();
        FreshWorld(folder);
        state.ResumeTiming();
        // Fetched after the reset: it makes new instances.
        Runtime& runtime = Runtime::Instance();
        SceneManager& scenes = SceneManager::Instance();
        morvane::InstallGameBoot();
        Runtime::RunBootCallbacks();
        frames = 0;
        while (!(scenes.activeSceneName() == "TitleScene" && scenes.pendingLoads() == 0) && frames < 10000) {
            runtime.step(Runtime::kDefaultStep);
            ++frames;
        }
        reached = scenes.activeSceneName() == "TitleScene";
        runtime.step(Runtime::kDefaultStep); // the title's first frame
        ++frames;
    }
    state.counters["frames"] = double(frames);
    if (!reached)
        state.SkipWithError("the title screen was not reached");
    Runtime::Reset();
    Singletons::ResetAll();
    fs::remove_all(folder);
}
BENCHMARK(BM_StartUpToTitle)->Unit(benchmark::kMillisecond);

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The floor under start-up: the same resource files read and parsed with nothing built from
// them (the tables as JSON, the curves one number a line). bench/startup.sh sets the
// executable's start-up against it.
void BM_RawParseOfResources(benchmark::State& state) {
    std::vector<fs::path> tables, curves;
    for (const auto& file : morvane::bench::ReadPackagedFiles(".json"))
        tables.push_back(fs::path(MORVANE_SOURCE_RESOURCES) / file.path);
    for (const auto& file : morvane::bench::ReadPackagedFiles(".csv"))
        curves.push_back(fs::path(MORVANE_SOURCE_RESOURCES) / file.path);
    for (auto _ : state) {
        for (const fs::path& file : tables)
            benchmark::DoNotOptimize(json::parse(ReadWhole(file)));
        for (const fs::path& file : curves) {
            std::string text = ReadWhole(file);
            double sum = 0;
            for (const char *p = text.data(), *end = p + text.size(); p < end;) {
                double value = 0;
                auto res = std::from_chars(p, end, value);
                sum += value;
                p = res.ptr;
                while (p < end && (*p == '\n' || *p == '\r' || *p == ' '))
                    ++p;
                if (res.ec != std::errc())
                    ++p;
            }
            benchmark::DoNotOptimize(sum);
        }
    }
    state.counters["files"] = double(tables.size() + curves.size());
}
BENCHMARK(BM_RawParseOfResources)->Unit(benchmark::kMillisecond);

} // namespace
