/*
 * Times complete special-enemy turns with six different acting kinds on a 6 by 6 board, without
 * the game screen around it. One setup loads the content, creates the game records, starts the
 * board and builds a hero; each iteration then lays a new board with the clock paused and steps
 * the runtime until the end-of-turn callback has fired. The grid reaches the board through the
 * dungeon record, so that record must exist before a board is laid. Two checks guard the result:
 * six specials must be counted before the turn, and the hero must have lost health after it.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchSupport.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/BlockTypeSelector.h"
#include "board/Board.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyGameServices.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyTurnServices.h"
#include "enemies/SpecialEnemyManager.h"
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

// The hero as the board sees it: no flasks, zero armour figures, Human. The enemy manager gets the
// Character from NewHero instead, so the two are separate objects.
struct PlainHero : IBoardCharacter {
    bool HasFlask(eFlaskType, eFlask) const override { return false; }
    int GetArmorPiercing() const override { return 0; }
    int GetArmorDurability() const override { return 0; }
    eRaceType GetRaceType() const override { return eRaceType::Human; }
};

// CreateGameInfo must have run, since this writes into the game record. The class is unlocked
// first because its unlocked entry is dereferenced to fill the class record.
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

struct Placed {
    int row, col;
    eEnemyType type;
};

// Six special kinds that act every turn they are ready: the Alchemist changes two blocks, the
// Alpha pulls skulls, the Assassin strikes from the bottom row, the BloodSeeker drinks
// potions, the Chaotic jumps and the Healer tends the skulls.
const Placed kActors[] = {{0, 2, eEnemyType::Assassin},    {1, 4, eEnemyType::Alpha},
                          {2, 1, eEnemyType::Healer},      {3, 3, eEnemyType::Alchemist},
                          {4, 0, eEnemyType::BloodSeeker}, {5, 5, eEnemyType::Chaotic}};

// A board of the six around skulls, coins and health potions, every enemy ready. The last
// turn's blocks go first: a rebuild alone would leave their objects in the scene.
void LayBoard() {
    // On the first pass the cells may be empty, hence the test before each removal.
    Board& board = Board::Instance();
    for (int row = 0; row < board.GridRows(); ++row)
        for (int col = 0; col < board.MaxCol(); ++col)
            if (board.GetBlockBehaviour(row, col))
                board.RemoveBlock(row, col);
    std::vector<std::vector<std::shared_ptr<BlockInfo>>> rows(6);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            std::shared_ptr<BlockInfo> info;
            // Every third diagonal holds plain skulls, 12 of the 36 cells. The actors then replace
            // two of them, at (2,1) and (3,3), and four coins, which leaves 10 skulls, 6 actors
            // and 20 coins.
            if ((row + col) % 3 == 0) {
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
    for (const Placed& p : kActors) {
        auto enemy = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(int(p.type), p.row, p.col);
        enemy->damage = 1;
        enemy->health = enemy->maxHealth = 1000;
        // The columns were pushed in order, so the index is the column and this overwrites a cell
        // instead of adding a seventh.
        rows[size_t(p.row)][size_t(p.col)] = enemy;
    }
    GameManager::Instance().GetDungeonInfo()->boardInfos = rows;
    board.CreateBoardFromGameInfo();
    // In row 2, columns 0 and 2 hold coins and become potions. Column 4 is a skull, since 2 + 4
    // divides by 3, and is skipped. That leaves 18 coins.
    for (int col = 0; col < 6; col += 2) {
        if (board.GetBlockBehaviour(2, col)->BlockType() != eBlockType::coin)
            continue;
        board.RemoveBlock(2, col);
        board.CreateBlock(2, col, eBlockType::potion);
        if (auto* potion = dynamic_cast<PotionBlock*>(board.GetBlockBehaviour(2, col)->GetBlock()))
            potion->SetPotionType(ePotionType::Health);
    }
    // Readiness is set on the views, which are there only once the board is built.
    for (BlockBehaviour* view : board.GetAllEnemyBlockBehaviours())
        view->SetEnemyState(eEnemyState::ready_for_attack);
}

// Each iteration is one whole special-enemy turn on a freshly laid board, its frames stepped
// until the turn ends; laying the board is not timed.
void BM_SpecialTurnWithSixActingKinds(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-special-turn";
    bench::LoadContent(folder, 20241227);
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
    EnemyManager& manager = platform::Object::CreateWith<EnemyManager>("EnemyManager");
    manager.Init(hero);
    SpecialEnemyManager& specials = SpecialEnemyManager::Instance();
    int ended = 0;
    // The callback holds a reference to a local, so it must not run after this function returns.
    specials.onEndTurn = [&ended] { ++ended; };
    platform::Runtime& runtime = platform::Runtime::Instance();

    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Cleared before the new blocks are laid, so that the count checked below comes from this
        // board alone.
        specials.Reset();
        LayBoard();
        hero->SetHealth(1000000);
        // One untimed frame, so that first-frame work of the new objects stays out of the measured
        // turn.
        runtime.step();
        if (specials.Count() != 6)
            state.SkipWithError("the six kinds are not on the board");
        state.ResumeTiming();
        // Read before the start, so that a turn which ends inside the call itself is still
        // noticed.
        const int before = ended;
        specials.StartSpecialEnemyTurn();
        for (int turnFrames = 0; ended == before; ++turnFrames) {
            if (turnFrames > 20000) {
                state.SkipWithError("the special turn never ended");
                break;
            }
            runtime.step();
            ++frames;
        }
        // Health was set to exactly 1000000, so any lower value shows that damage got through.
        if (hero->GetHealth() >= 1000000)
            state.SkipWithError("the Assassin did not strike: the kinds did not act");
    }
    state.counters["frames/turn"] = benchmark::Counter(double(frames) / double(state.iterations()));
    // Released by hand: left to the unique_ptr, the services would be destroyed only after both
    // resets.
    services.reset();
    platform::Runtime::Reset();
    platform::Singletons::ResetAll();
}
BENCHMARK(BM_SpecialTurnWithSixActingKinds)->Unit(benchmark::kMillisecond);

} // namespace
