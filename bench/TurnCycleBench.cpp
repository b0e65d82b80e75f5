#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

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

// A continued Ranger's run on a full board: the bottom row six ready skulls, the rest coins.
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
            std::shared_ptr<BlockInfo> cell;
            if (row == 0) {
                auto enemy = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(0, row, col);
                enemy->damage = 1;
                enemy->health = enemy->maxHealth = 3;
                cell = enemy;
            } else {
                cell = std::make_shared<CoinBlockInfo>();
                cell->blockType = int(eBlockType::coin);
            }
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

// One whole turn cycle: a scripted move of three blocks of the second row is resolved (taken,
// refilled, fallen, settled), the ready skulls strike, and the next player turn opens input.
void BM_TurnCycle(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-turn-cycle";
    ContinueRun(folder);
    PlayerManager* player = GameMain::instance()->playerManager.get();
    auto open = [player] { return player->IsInputOpen(); };
    StepUntil(open);
    long frames = 0;
    int cycles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<Character> hero = GameMain::instance()->GetCharacter();
        hero->SetHealth(1000000);
        hero->SetArmor(0);
        state.ResumeTiming();
        if (!player->BeginMove()) {
            state.SkipWithError("the move was refused");
            break;
        }
        Board& board = Board::Instance();
        for (int col = 0; col < 3; ++col)
            if (BlockBehaviour* view = board.GetBlockBehaviour(1, col))
                board.RemoveBlock(*view);
        board.FindEmptySpaceAndCreateNewBlocks();
        board.MoveAllBlocks();
        player->HandleEndTurn();
        frames += StepUntil(open);
        ++cycles;
    }
    state.counters["frames_per_cycle"] = cycles ? double(frames) / cycles : 0.0;
    state.counters["turn"] = TurnManager::Instance().GetTurnCount();
    platform::Runtime::Reset();
    platform::Singletons::ResetAll();
    fs::remove_all(folder);
}
BENCHMARK(BM_TurnCycle)->Unit(benchmark::kMillisecond);

} // namespace
