/*
 * Builds and tears down the worlds that benchmarks run in. ContinueRun and LoadContent both drop
 * the singletons and the runtime, point storage and resources at their folders, install the fake
 * clock and only then load the tables and the difficulties. ContinueRun goes on to make a hero, a
 * dungeon and a 6x6 board and starts the game scene on them. All this state is process-wide, so
 * one world lives at a time.
 */
#include "BenchSupport.h"

#include "foundation/core/BlockEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "game/GameMain.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"

namespace morvane::bench {

namespace fs = std::filesystem;

void ContinueRun(const fs::path& folder, const CellMaker& cell) {
    platform::Singletons::ResetAll();
    platform::Runtime::Reset();
    fs::remove_all(folder);
    platform::Storage::Instance().SetDataFolder(folder);
    platform::Storage::Instance().SetWriteBehind(true); // as the game saves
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
    // A continued hero has its health from an earlier visit: one without any cannot play.
    hero->health = 20;
    game.GetGameInfo()->characterInfo = hero;
    game.CreateDungeonInfo();
    DungeonInfo& run = *game.GetDungeonInfo();
    run.turnCount = 20;
    run.specialEnemyAppearenceCountDown = 1000;
    run.boardInfos.assign(6, {});
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            // The record gets its place here, so a maker may ignore its arguments, as CoinCell
            // does. It has to return a new, non-null block for each cell: a shared one would keep
            // only the last row and column written.
            std::shared_ptr<BlockInfo> made = cell(row, col);
            made->row = row, made->col = col;
            run.boardInfos[size_t(row)].push_back(made);
        }
    game.UpdateGameInfo(game.GetGameInfo());
    // The scene has to be built first, since GameMain::instance() is used right after.
    BuildGameScene();
    GameMain::instance()->Init(std::make_shared<GameSceneParam>(false));
}

void LoadContent(const fs::path& folder, uint64_t seed) {
    platform::Singletons::ResetAll();
    platform::Runtime::Reset();
    fs::create_directories(folder);
    platform::Storage::Instance().SetDataFolder(folder);
    platform::Resources::Instance().SetRoot(MORVANE_SOURCE_RESOURCES);
    platform::Clock::InstallFake();
    platform::Random::SetMasterSeed(seed);
    DataManager::Instance().LoadAllData();
    BalanceManager::Instance().InitializeAllDifficulties();
}

std::shared_ptr<BlockInfo> CoinCell(int, int) {
    auto coin = std::make_shared<CoinBlockInfo>();
    coin->blockType = int(eBlockType::coin);
    return coin;
}

void EndRun(const fs::path& folder) {
    // Queued writes have to land before the runtime, the storage and their folder are taken down.
    platform::Storage::Instance().FinishWrites();
    platform::Runtime::Reset();
    platform::Singletons::ResetAll();
    fs::remove_all(folder);
}

} // namespace morvane::bench
