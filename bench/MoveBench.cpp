#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyBlockView.h"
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

// A continued Ranger's run on a board of coins.
void ContinueRun(const fs::path& folder) {
    platform::Singletons::ResetAll();
    platform::Runtime::Reset();
    fs::remove_all(folder);
    platform::Storage::Instance().SetDataFolder(folder);
    platform::Resources::Instance().SetRoot(MORVANE_SOURCE_RESOURCES);
    platform::Clock::InstallFake();
    DataManager::Instance().LoadAllData();
    BalanceManager::Instance().InitializeAllDifficulties();
    GameManager& game = GameManager::Instance();
    game.CreateGameInfo();
    game.UnlockClass(eClassType::Ranger);
    auto hero = std::make_shared<CharacterInfo>();
    hero->CreateNew("Bench", eDifficulty::Normal);
    hero->classInfo = std::make_shared<ClassInfo>();
    hero->classInfo->Init(*game.GetUnlockedClassInfo(eClassType::Ranger));
    game.GetGameInfo()->characterInfo = hero;
    game.CreateDungeonInfo();
    DungeonInfo& run = *game.GetDungeonInfo();
    run.turnCount = 20;
    run.specialEnemyAppearenceCountDown = 1000;
    run.boardInfos.assign(6, {});
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            auto cell = std::make_shared<CoinBlockInfo>();
            cell->blockType = int(eBlockType::coin);
            cell->row = row, cell->col = col;
            run.boardInfos[size_t(row)].push_back(cell);
        }
    game.UpdateGameInfo(game.GetGameInfo());
    BuildGameScene();
    GameMain::instance()->Init(std::make_shared<GameSceneParam>(false));
}

template <class P> long StepUntil(P&& done) {
    platform::Runtime& runtime = platform::Runtime::Instance();
    long frames = 0;
    while (!done() && frames < 20000) {
        runtime.step(platform::Runtime::kDefaultStep);
        ++frames;
    }
    return frames;
}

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
    ContinueRun(folder);
    PlayerManager* player = GameMain::instance()->playerManager.get();
    auto open = [player] { return player->IsInputOpen(); };
    auto landed = [] { return Board::MoverCount() == 0 && !Board::Instance().IsBlocksMoving(); };
    StepUntil(open);
    long frames = 0;
    int moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<Character> hero = GameMain::instance()->GetCharacter();
        hero->SetHealth(1000000);
        LayAndTrace(*player);
        state.ResumeTiming();
        player->ProcessSuccessfulSelection();
        frames += StepUntil(landed);
        state.PauseTiming();
        StepUntil(open);
        ++moves;
        state.ResumeTiming();
    }
    state.counters["frames_per_move"] = moves ? double(frames) / moves : 0.0;
    platform::Runtime::Reset();
    platform::Singletons::ResetAll();
    fs::remove_all(folder);
}
BENCHMARK(BM_ResolveMove)->Unit(benchmark::kMillisecond);

} // namespace
