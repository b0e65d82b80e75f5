#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchSupport.h"
#include "board/Board.h"
#include "debug/BlockDebugPopups.h"
#include "debug/GameDebugPopups.h"
#include "debug/simulators/BlockSelectSimulation.h"
#include "game/GameMain.h"
#include "game/PlayerManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Version.h"

namespace {

using namespace morvane;
namespace fs = std::filesystem;
using Kind = UIDebugPopupChangeToOtherCellView::eChangeBlockType;

// One conversion of the change-to-other popup on a full board of coins, from its confirm to
// the run saved (the saved game handed to the writer), a cell turned to a sword and back in
// turn.
void BM_DebugBlockConversionWithItsSaves(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-debug-conversion";
    platform::Log::SetEcho(false);
    const bool wasDev = platform::isDevBuild();
    platform::setDevBuild(true);
    bench::ContinueRun(folder, bench::CoinCell);
    BuildGameDebugPopups();
    PlayerManager* player = GameMain::instance()->playerManager.get();
    const bool ready = bench::StepUntil(
                           state, [player] { return player->IsInputOpen(); }, "the first turn's input") >= 0;
    UIDebugPopupChangeToOther* popup =
        platform::Runtime::Instance().findObjectOfType<UIDebugPopupChangeToOther>(true);
    if (!popup) {
        state.SkipWithError("the change-to-other popup was not built");
    } else if (ready) {
        bool toSword = true;
        for (auto _ : state) {
            BlockBehaviour* block = Board::Instance().GetBlockBehaviour(2, 3);
            if (!block) {
                state.SkipWithError("the board lost its cell");
                break;
            }
            popup->Open(*block);
            for (const auto& cell : popup->cellviews)
                if (cell.get()->changeBlockType == (toSword ? Kind::sword : Kind::coin))
                    popup->OnSelectCell(*cell.get());
            popup->OnOk();
            toSword = !toSword;
            // The replaced block goes at the frame's end, as in the game.
            platform::Runtime::Instance().step(platform::Runtime::kDefaultStep);
        }
    }
    bench::EndRun(folder);
    platform::setDevBuild(wasDev);
}
BENCHMARK(BM_DebugBlockConversionWithItsSaves)->Unit(benchmark::kMicrosecond);

// The designers' block-draw simulator: its 10,000 weighted draws and the shares it logs.
void BM_DebugBlockDrawSimulator(benchmark::State& state) {
    BlockSelectSimulation::BlockTypeSelector selector(platform::Random::seeded(7));
    for (auto _ : state)
        benchmark::DoNotOptimize(BlockSelectSimulation::Simulate(selector));
}
BENCHMARK(BM_DebugBlockDrawSimulator)->Unit(benchmark::kMicrosecond);

} // namespace
