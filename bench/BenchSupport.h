#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "foundation/records/BlockInfo.h"
#include "platform/Runtime.h"

namespace morvane::bench {

// Cell (row, col) of the board a continued run starts on.
using CellMaker = std::function<std::shared_ptr<BlockInfo>(int row, int col)>;

// A continued Ranger's run (turn 20, no special enemy due) on the board the maker lays, its
// saves kept in a folder emptied first.
void ContinueRun(const std::filesystem::path& folder, const CellMaker& cell);

// A coin for any cell.
std::shared_ptr<BlockInfo> CoinCell(int row, int col);

// Steps frames until done holds (or 20000 have passed); returns how many were stepped.
template <class P> long StepUntil(P&& done) {
    platform::Runtime& runtime = platform::Runtime::Instance();
    long frames = 0;
    while (!done() && frames < 20000) {
        runtime.step(platform::Runtime::kDefaultStep);
        ++frames;
    }
    return frames;
}

// A fresh runtime and singletons, the packaged content loaded and the difficulties set up,
// draws seeded by seed and saves kept in folder (made if missing).
void LoadContent(const std::filesystem::path& folder, uint64_t seed);

// Clears the runtime and the singletons and removes the run's folder.
void EndRun(const std::filesystem::path& folder);

} // namespace morvane::bench
