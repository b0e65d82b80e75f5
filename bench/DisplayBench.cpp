#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchSupport.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "ui/GameDisplay.h"
#include "ui/UIGame.h"

namespace {

using namespace morvane;
namespace fs = std::filesystem;

// The game screen's display from its packaged layout and templates: instantiated, its parts
// bound, woken and laid out once, then one refresh of every value of the bottom bar; on a
// continued run, so the refresh reads a real hero. The display is removed outside the timing.
void BM_BuildDisplayAndRefresh(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-display";
    bench::ContinueRun(folder, bench::CoinCell);
    for (auto _ : state) {
        platform::Object* display = BuildGameDisplay();
        platform::Canvas::ForceUpdateCanvases();
        UIGame* game = display ? display->getComponent<UIGame>() : nullptr;
        if (game)
            game->UpdateAllButtonUI();
        benchmark::DoNotOptimize(game);
        state.PauseTiming();
        if (display)
            display->destroyImmediate();
        state.ResumeTiming();
    }
    bench::EndRun(folder);
    platform::Log::SetEcho(true);
}
BENCHMARK(BM_BuildDisplayAndRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
