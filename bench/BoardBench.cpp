#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/BlockTypeSelector.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/records/DungeonInfo.h"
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

struct PlainHero : IBoardCharacter {
    bool HasFlask(eFlaskType, eFlask) const override { return false; }
    int GetArmorPiercing() const override { return 0; }
    int GetArmorDurability() const override { return 0; }
    eRaceType GetRaceType() const override { return eRaceType::Human; }
};

// A fresh world with the packaged content and an initialised board; no enemies are drawn
// (turn 0), so no enemy layer is needed.
void StartWorld() {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-board";
    bench::LoadContent(folder, 20240305);
    DungeonInfo::nextSpecialEnemyAppearanceTurn = [](int) { return 10.0f; };
    GameManager& game = GameManager::Instance();
    game.CreateGameInfo();
    game.CreateDungeonInfo();
    TurnManager::Instance().Reset();
    BlockTypeSelector::Instance().Init(eDifficulty::Normal);
    platform::Object& container = platform::Object::Create("Board");
    Board::Instance().Initialize(6, 6, container, std::make_shared<DataTemplate>("Cell"),
                                 std::make_shared<PlainHero>());
}

void EndWorld() {
    platform::Runtime::Reset();
    platform::Singletons::ResetAll();
    DungeonInfo::nextSpecialEnemyAppearanceTurn = nullptr;
}

// Every block of a full board is removed, 36 new ones are made above the board and all of them
// fall; an iteration ends when the last block has landed (its frames stepped at 1/64 s).
void BM_RefillAndFallFullBoard(benchmark::State& state) {
    StartWorld();
    Board& board = Board::Instance();
    board.CreateBoardForNewbie();
    platform::Runtime& runtime = platform::Runtime::Instance();
    runtime.step();
    long frames = 0;
    for (auto _ : state) {
        for (BlockBehaviour* b : board.GetAllBlockBehavioursOnBoard())
            board.AddList(*b);
        board.RemoveBlocks();
        board.FindEmptySpaceAndCreateNewBlocks();
        board.MoveAllBlocks();
        board.ClearBlockList();
        for (int f = 0; board.IsAnyGridBlockMoving(); ++f, ++frames) {
            if (f > 1000) {
                state.SkipWithError("the board never settled");
                break;
            }
            runtime.step();
        }
        runtime.step(); // the removed objects' destroy flush
    }
    state.counters["frames/refill"] = benchmark::Counter(double(frames) / double(state.iterations()));
    EndWorld();
}
BENCHMARK(BM_RefillAndFallFullBoard)->Unit(benchmark::kMillisecond);

std::shared_ptr<BlockInfo> Record(char letter, int row, int col) {
    std::shared_ptr<BlockInfo> info;
    eBlockType type = eBlockType::coin;
    switch (letter) {
    case 'p':
        info = std::make_shared<PotionBlockInfo>(), type = eBlockType::potion;
        break;
    case 's':
        info = std::make_shared<ShieldBlockInfo>(), type = eBlockType::shield;
        break;
    case 'w':
        info = std::make_shared<SwordBlockInfo>(), type = eBlockType::sword;
        break;
    case 'h':
        info = std::make_shared<BlockInfo>(), type = eBlockType::chain;
        break;
    default:
        info = std::make_shared<CoinBlockInfo>();
        break;
    }
    info->row = row, info->col = col, info->blockType = int(type);
    return info;
}

// The boards, the top line being row 5.
const std::array<std::string, 6> kBoards[] = {
    // 36 coins: the search stops as soon as a path of 18 exists.
    {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"},
    // One dense group of 15 coins and nothing else that connects: no path of 18, so every path
    // through the group is a candidate (the worst case without the reach bound: about 0.55 s).
    {"ccccps", "ccccsp", "ccccps", "cccsps", "pspsps", "spspsp"},
    // A group of 13 coins with a tail.
    {"cccccs", "cccccs", "cccsss", "pspsps", "spspsp", "pspsps"},
    // Chains joining coins, potions and shields into one group whose longest path is 17: the
    // worst case with the bound.
    {"ccpcps", "cpcsps", "hspscp", "pcpcsc", "spsphs", "cpscps"},
};

// The whole-board longest path on a full board; the worst boards hold one large group that
// has no path of 18, so the search cannot stop early.
void BM_FindLongestPath(benchmark::State& state) {
    StartWorld();
    const auto& lines = kBoards[state.range(0)];
    std::vector<std::vector<std::shared_ptr<BlockInfo>>> rows(6);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            rows[size_t(row)].push_back(Record(lines[size_t(5 - row)][size_t(col)], row, col));
    GameManager::Instance().GetDungeonInfo()->boardInfos = rows;
    Board& board = Board::Instance();
    board.CreateBoardFromGameInfo();
    size_t length = 0;
    for (auto _ : state) {
        auto path = board.FindLongestPath();
        length = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["path"] = double(length);
    EndWorld();
}
BENCHMARK(BM_FindLongestPath)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
