/*
 * Plays whole turns of a continued run and reports their time and the frames they take.
 * SkullsUnderCoins supplies the starting board, and frames are stepped until the first input
 * opens. Each iteration then makes one move, ends the turn and steps until the input opens again,
 * which is the state the next iteration starts from. A failed wait or a refused move leaves the
 * loop early, and EndRun still follows.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchSupport.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "enemies/EnemyBlockFactory.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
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

using bench::ContinueRun;
using bench::EndRun;
using bench::StepUntil;

// The bottom row six ready skulls, the rest coins.
std::shared_ptr<BlockInfo> SkullsUnderCoins(int row, int col) {
    if (row != 0)
        return bench::CoinCell(row, col);
    auto enemy = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(0, row, col);
    // Replaces the factory's numbers; health and maxHealth are set together so the skull starts
    // unhurt.
    enemy->damage = 1;
    enemy->health = enemy->maxHealth = 3;
    return enemy;
}

// One whole turn cycle: a scripted move of three blocks of the second row is resolved (taken,
// refilled, fallen, settled), the ready skulls strike, and the next player turn opens input.
void BM_TurnCycle(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-turn-cycle";
    ContinueRun(folder, SkullsUnderCoins);
    PlayerManager* player = GameMain::instance()->playerManager.get();
    auto open = [player] { return player->IsInputOpen(); };
    if (StepUntil(state, open, "the first turn's input") < 0) {
        EndRun(folder);
        return;
    }
    long frames = 0;
    int cycles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<Character> hero = GameMain::instance()->GetCharacter();
        // Restored before each cycle, with timing paused, so the skulls' damage cannot add up over
        // many iterations and end the run.
        hero->SetHealth(1000000);
        hero->SetArmor(0);
        state.ResumeTiming();
        if (!player->BeginMove()) {
            state.SkipWithError("the move was refused");
            break;
        }
        Board& board = Board::Instance();
        // Takes columns 0 to 2 of row 1, just above the bottom row; a cell without a view is
        // skipped.
        for (int col = 0; col < 3; ++col)
            if (BlockBehaviour* view = board.GetBlockBehaviour(1, col))
                board.RemoveBlock(*view);
        board.FindEmptySpaceAndCreateNewBlocks();
        board.MoveAllBlocks();
        player->HandleEndTurn();
        const long taken = StepUntil(state, open, "the next turn's input");
        if (taken < 0)
            break;
        frames += taken;
        ++cycles;
    }
    // Counts completed cycles only: 120 frames over 4 cycles give 30. The test avoids dividing by
    // zero when the first cycle fails.
    state.counters["frames_per_cycle"] = cycles ? double(frames) / cycles : 0.0;
    state.counters["turn"] = TurnManager::Instance().GetTurnCount();
    EndRun(folder);
}
BENCHMARK(BM_TurnCycle)->Unit(benchmark::kMillisecond);

} // namespace
