#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchSupport.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyBlockView.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "game/GameMain.h"
#include "game/PlayerManager.h"
#include "hero/Character.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"

namespace {

using namespace morvane;
namespace fs = std::filesystem;

using bench::CoinCell;
using bench::ContinueRun;
using bench::EndRun;
using bench::StepUntil;

// The bottom three rows: six skulls of 3 health under twelve swords, traced row by row and
// previewed as the finger leaves them.
void LayAndTrace(PlayerManager& player) {
    Board& board = Board::Instance();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col) {
            if (board.GetBlockBehaviour(row, col))
                board.RemoveBlock(row, col);
            BlockBehaviour& b = board.CreateBlock(row, col, row == 0 ? eBlockType::enemy : eBlockType::sword);
            if (row == 0) {
                EnemyBlockView::SetArmorAndMaximum(b, 0);
                EnemyBlockView::SetHealth(b, 3);
            }
        }
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 6; ++c)
            player.AddList(*board.GetBlockBehaviour(row, row % 2 ? 5 - c : c));
    player.currentBlockBehaviour = platform::Handle<BlockBehaviour>(board.GetBlockBehaviour(2, 5));
    player.CheckEnemyBlocks();
}

// Resolving an 18-block move with six enemies: from the release to the last landing of its
// movers (and the last block fallen).
void BM_ResolveMove(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-move";
    ContinueRun(folder, CoinCell);
    PlayerManager* player = GameMain::instance()->playerManager.get();
    auto open = [player] { return player->IsInputOpen(); };
    auto landed = [] { return Board::MoverCount() == 0 && !Board::Instance().IsBlocksMoving(); };
    if (StepUntil(state, open, "the first turn's input") < 0) {
        EndRun(folder);
        return;
    }
    long frames = 0;
    int moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<Character> hero = GameMain::instance()->GetCharacter();
        hero->SetHealth(1000000);
        // Empty gauges: a goal reached would open its popup, which stops the clock and waits.
        hero->SetGoldPoint(0);
        hero->GetCharacterInfo()->expPoint = 0;
        hero->GetCharacterInfo()->upgradePoint = 0;
        LayAndTrace(*player);
        state.ResumeTiming();
        player->ProcessSuccessfulSelection();
        const long taken = StepUntil(state, landed, "the movers to land");
        if (taken < 0)
            break;
        frames += taken;
        state.PauseTiming();
        if (StepUntil(state, open, "the next turn's input") < 0)
            break;
        ++moves;
        state.ResumeTiming();
    }
    state.counters["frames_per_move"] = moves ? double(frames) / moves : 0.0;
    EndRun(folder);
}
BENCHMARK(BM_ResolveMove)->Unit(benchmark::kMillisecond);

// One frame of the game screen while it waits for the player's move and nothing moves: what
// a frame costs when nothing changes.
void BM_IdleGameScreenFrame(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-idle";
    ContinueRun(folder, CoinCell);
    PlayerManager* player = GameMain::instance()->playerManager.get();
    platform::Runtime& runtime = platform::Runtime::Instance();
    if (StepUntil(
            state, [player] { return player->IsInputOpen(); }, "the first turn's input") < 0) {
        EndRun(folder);
        return;
    }
    for (int i = 0; i < 256; ++i) // what the turn's opening set off comes to rest
        runtime.step(platform::Runtime::kDefaultStep);
    for (auto _ : state)
        runtime.step(platform::Runtime::kDefaultStep);
    state.counters["objects"] = double(runtime.objectCount());
    state.counters["components"] = double(runtime.findObjectsOfType<platform::Component>(true).size());
    EndRun(folder);
}
BENCHMARK(BM_IdleGameScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
