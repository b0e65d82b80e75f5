/*
 * Times whole ordinary enemy turns, from StartEnemyTurn to the end callback, with twenty skulls
 * striking one hero. Unlike a benchmark that lays a board for each turn, it builds the board once
 * and runs all iterations on it, restoring only the hero's armour and health in between.
 * Stand-alone reward movers replace the visible ones: they do nothing but lower the board's shared
 * mover count after a short delay. The movers need their host component and the board needs its
 * dungeon record before the first turn starts.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchSupport.h"
#include "board/BlockBehaviour.h"
#include "board/BlockTypeSelector.h"
#include "board/Board.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyGameServices.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyTurnServices.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "hero/Character.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"

namespace {

using namespace morvane;
namespace fs = std::filesystem;

// Answers the board's questions about its hero with neutral values; the strikes land on the
// Character from NewHero, not on this object.
struct PlainHero : IBoardCharacter {
    bool HasFlask(eFlaskType, eFlask) const override { return false; }
    int GetArmorPiercing() const override { return 0; }
    int GetArmorDurability() const override { return 0; }
    eRaceType GetRaceType() const override { return eRaceType::Human; }
};

// An empty component whose only job is to own the movers' coroutines, since a routine is started
// on a component.
struct MoverHost : platform::Component {};

// Reward movers that land 0.1 s of game time after they leave.
struct LandingMovers : IRewardMoverGenerator {
    platform::Handle<MoverHost> host;
    // Static, so a flight in progress holds no pointer to the movers object. It only takes one off
    // the count; nothing here adds to it.
    static platform::Co Fly() {
        co_await platform::seconds(0.1);
        Board::SetMoverCount(Board::MoverCount() - 1);
    }
    // The cell and the mover type are ignored. If the host is gone, no flight starts and the count
    // stays as it was.
    void Generate(int, int, eMoverType) override {
        if (MoverHost* h = host.get())
            h->StartRoutine(Fly());
    }
};

// The order matters: unlock the class, copy its entry into a new record, put that record in the
// game, and only then initialise the game and the hero with the Character built on it.
std::shared_ptr<Character> NewHero() {
    GameManager& game = GameManager::Instance();
    game.UnlockClass(eClassType::Ranger);
    auto unlocked = game.GetUnlockedClassInfo(eClassType::Ranger);
    auto record = std::make_shared<CharacterInfo>();
    record->CreateNew("Bench", eDifficulty::Normal);
    record->classInfo = std::make_shared<ClassInfo>();
    record->classInfo->Init(*unlocked);
    game.GetGameInfo()->characterInfo = record;
    auto hero = std::make_shared<Character>(record);
    game.Init(hero);
    hero->Init();
    return hero;
}

// A full board of 20 ready skulls and 16 coins; every skull strikes (damage 1), the hero's
// armour takes part of it and breaks, and the rest reaches health. Each iteration is one whole
// enemy turn, its frames stepped until onEndTurn.
void BM_EnemyTurnWith20Attackers(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-enemy-turn";
    bench::LoadContent(folder, 20240305);
    GameManager& game = GameManager::Instance();
    game.CreateGameInfo();
    game.CreateDungeonInfo();
    game.Difficulty = eDifficulty::Normal;
    BlockTypeSelector::Instance().Init(eDifficulty::Normal);
    auto services = std::make_unique<EnemyGameServices>();
    platform::Object& container = platform::Object::Create("Board");
    Board::Instance().Initialize(6, 6, container, std::make_shared<DataTemplate>("Cell"),
                                 std::make_shared<PlainHero>());
    std::shared_ptr<Character> hero = NewHero();

    // Declared before the token, so the token is destroyed first and does not outlive the object
    // it was given.
    LandingMovers movers;
    movers.host = platform::Object::CreateWith<MoverHost>("PlayerManager").handle<MoverHost>();
    auto moversToken = EnemyTurnServices::Movers().Install(movers);

    std::vector<std::vector<std::shared_ptr<BlockInfo>>> rows(6);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            std::shared_ptr<BlockInfo> info;
            // Cells are numbered row by row: rows 0 to 2 give 18 skulls, and row 3 adds two more
            // at columns 0 and 1, numbers 18 and 19. Number 20, at (3,2), is the first coin.
            if (row * 6 + col < 20) {
                auto enemy = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(0, row, col);
                enemy->damage = 1;
                enemy->health = enemy->maxHealth = 1000;
                info = enemy;
            } else {
                info = std::make_shared<CoinBlockInfo>();
                info->blockType = int(eBlockType::coin);
            }
            info->row = row, info->col = col;
            rows[size_t(row)].push_back(info);
        }
    game.GetDungeonInfo()->boardInfos = rows;
    Board::Instance().CreateBoardFromGameInfo();
    for (BlockBehaviour* view : Board::Instance().GetAllEnemyBlockBehaviours())
        view->SetEnemyState(eEnemyState::ready_for_attack);

    EnemyManager& manager = platform::Object::CreateWith<EnemyManager>("EnemyManager");
    manager.Init(hero);
    int ended = 0;
    manager.onEndTurn = [&ended] { ++ended; };
    platform::Runtime& runtime = platform::Runtime::Instance();
    // Start-up work of the board and the manager gets a frame before timing begins.
    runtime.step();

    long frames = 0;
    for (auto _ : state) {
        // Both are put back for every turn, inside the timing. Without this, armour broken in one
        // turn would be missing from the next, and later turns would measure different work.
        hero->SetArmor(8.0f);
        hero->SetHealth(1000000);
        const int before = ended;
        manager.StartEnemyTurn();
        for (int turnFrames = 0; ended == before; ++turnFrames) {
            // A lost end callback would keep this loop running forever; after 10001 frames it is
            // reported as an error and the loop is left.
            if (turnFrames > 10000) {
                state.SkipWithError("the enemy turn never ended");
                break;
            }
            runtime.step();
            ++frames;
        }
    }
    // A plain average, not a rate. It tells a turn that takes more frames from one whose frames
    // cost more.
    state.counters["frames/turn"] = benchmark::Counter(double(frames) / double(state.iterations()));
    // The services are let go while the runtime and the singletons they were made under are still
    // in place.
    services.reset();
    platform::Runtime::Reset();
    platform::Singletons::ResetAll();
}
BENCHMARK(BM_EnemyTurnWith20Attackers)->Unit(benchmark::kMillisecond);

} // namespace
