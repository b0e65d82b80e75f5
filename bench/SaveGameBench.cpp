/*
 * Times the stages of saving separately: turning a GameInfo into text, writing the text to disk,
 * and reading and parsing it back. All three use the same made-up game from MidRunGame, so their
 * times can be compared. The two disk benchmarks first create a BenchFolder, which points the
 * platform storage at a temporary folder for as long as it lives. The load benchmark also places
 * its game in the shared GameManager and resets that at the end.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/core/BlockEnums.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/RunEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/game/GameManager.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {

using namespace morvane;

// A saved game in the middle of a run: a full board of every cell kind, enemies with their
// statistics and debuffs, a waiting special enemy, a hero with four skill slots.
std::shared_ptr<GameInfo> MidRunGame() {
    auto game = std::make_shared<GameInfo>();
    game->CreateNew();
    auto run = std::make_shared<DungeonInfo>();
    run->turnCount = 312;
    run->scoreGp = 812.0f;
    // This literal is the float just above 3.6f, so text that must give back the same value cannot
    // shorten it to 3.6.
    run->scoreUp = 3.6000001f;
    for (int row = 0; row < 6; ++row) {
        std::vector<std::shared_ptr<BlockInfo>> cells;
        for (int col = 0; col < 6; ++col) {
            std::shared_ptr<BlockInfo> cell;
            // As row * 6 is a multiple of 6, the result equals col: row 2, column 4 gives 16 % 6 =
            // 4, an enemy. Each column thus holds one kind, and each kind appears six times.
            switch ((row * 6 + col) % 6) {
            case 0:
                cell = std::make_shared<CoinBlockInfo>();
                break;
            case 1:
                cell = std::make_shared<PotionBlockInfo>();
                break;
            case 2:
                cell = std::make_shared<ShieldBlockInfo>();
                break;
            case 3:
                cell = std::make_shared<SwordBlockInfo>();
                break;
            case 4: {
                // Held under its own type while the enemy fields are set, then stored in the base
                // pointer.
                auto enemy = std::make_shared<EnemyBlockInfo>();
                enemy->damage = 14;
                enemy->health = enemy->maxHealth = 40;
                enemy->armorIgnoreChange = 12.5;
                enemy->debuffInfos.push_back(std::make_shared<DebuffInfo>(eDebuff::Poison, 2, 3));
                cell = enemy;
                break;
            }
            default:
                cell = std::make_shared<BlockInfo>();
                break;
            }
            // Set after the switch for every kind, so the stored position matches the cell's place
            // in boardInfos.
            cell->row = row;
            cell->col = col;
            cells.push_back(cell);
        }
        run->boardInfos.push_back(std::move(cells));
    }
    run->waitingSpecialEnemyInfo = std::make_shared<DarkSantaBlockInfo>();
    game->dungeonInfo = run;
    auto hero = std::make_shared<CharacterInfo>();
    hero->CreateNew("Bench", eDifficulty::Hard);
    // Only slots 0 and 2 are replaced; the others stay as CreateNew left them. Indexing needs
    // these slots to exist, so this comes after CreateNew.
    hero->activeSkillInfos[0] = std::make_shared<SkillInfo>(2010, 2, eSkillType::active, 5, 0);
    hero->activeSkillInfos[2] = std::make_shared<SkillInfo>(2011, 1, eSkillType::active, 7, 2);
    game->characterInfo = hero;
    return game;
}

// The destructor clears the storage setting before it deletes the folder, so the storage is not
// left pointing at a removed path. The path is fixed, so two of these must not live at once.
struct BenchFolder {
    BenchFolder() {
        platform::Log::SetEcho(false);
        path = std::filesystem::temp_directory_path() / "morvane-bench-save";
        std::filesystem::create_directories(path);
        platform::Storage::Instance().SetDataFolder(path);
    }
    ~BenchFolder() {
        platform::Storage::Instance().ClearDataFolder();
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

// Every announced player turn writes the whole saved game: first its text...
void BM_SaveGameInfoToText(benchmark::State& state) {
    std::shared_ptr<GameInfo> game = MidRunGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(game->ToJson());
    state.counters["bytes"] = double(game->ToJson().size());
}
BENCHMARK(BM_SaveGameInfoToText)->Unit(benchmark::kMicrosecond);

// ...then that text to the disk: temporary file, flush, sync, rename (mostly the sync).
void BM_SaveGameInfoToDisk(benchmark::State& state) {
    BenchFolder folder;
    const std::string text = MidRunGame()->ToJson();
    for (auto _ : state)
        WriteSavedFileOrThrow(GameConstants::GAME_INFO_PATH, text);
}
BENCHMARK(BM_SaveGameInfoToDisk)->Unit(benchmark::kMicrosecond);

// The menu reads it back on every visit.
void BM_LoadGameInfo(benchmark::State& state) {
    BenchFolder folder;
    GameManager::Instance().SetGameInfo(MidRunGame());
    // The loop reads the file that this save leaves and dereferences the text directly, so it
    // depends on the save having worked.
    GameManager::Instance().SaveGameInfo();
    for (auto _ : state) {
        auto text = platform::Storage::Instance().ReadAllText("game_info.json");
        auto read = GameInfo::FromJson(*text);
        benchmark::DoNotOptimize(read.hasValue());
    }
    // The manager outlives this function; the reset keeps the bench game out of later benchmarks.
    GameManager::ResetForTests();
}
BENCHMARK(BM_LoadGameInfo)->Unit(benchmark::kMicrosecond);

} // namespace
