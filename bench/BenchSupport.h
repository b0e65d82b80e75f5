#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/records/BlockInfo.h"
#include "platform/Runtime.h"

namespace morvane::bench {

// Cell (row, col) of the board a continued run starts on.
using CellMaker = std::function<std::shared_ptr<BlockInfo>(int row, int col)>;

// A continued Ranger's run (turn 20, no special enemy due) on the board the maker lays, its
// saves kept in a folder emptied first and written off the main thread, as the game writes them.
void ContinueRun(const std::filesystem::path& folder, const CellMaker& cell);

// A coin for any cell.
std::shared_ptr<BlockInfo> CoinCell(int row, int col);

// The longest wait of a benchmark, in frames (over five minutes of game time).
constexpr long kMaxWaitFrames = 20000;

// Steps frames until done holds; returns how many were stepped. A wait that reaches the cap
// fails the benchmark (its figure would time idle frames, not what it names) and answers -1:
//   if (StepUntil(state, landed, "the movers to land") < 0) break;
template <class P> long StepUntil(benchmark::State& state, P&& done, const char* what) {
    platform::Runtime& runtime = platform::Runtime::Instance();
    long frames = 0;
    while (!done() && frames < kMaxWaitFrames) {
        runtime.step(platform::Runtime::kDefaultStep);
        ++frames;
    }
    if (done())
        return frames;
    state.SkipWithError((std::string("waited ") + std::to_string(kMaxWaitFrames) + " frames for " + what +
                         " and it never came")
                            .c_str());
    return -1;
}

// A fresh runtime and singletons, the packaged content loaded and the difficulties set up,
// draws seeded by seed and saves kept in folder (made if missing).
void LoadContent(const std::filesystem::path& folder, uint64_t seed);

// Finishes the pending saves, clears the runtime and the singletons and removes the run's folder.
void EndRun(const std::filesystem::path& folder);

} // namespace morvane::bench
