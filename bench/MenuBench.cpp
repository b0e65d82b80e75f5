#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "boot/GameBoot.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/GameConstants.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/HighScoreInfo.h"
#include "online/CloudSaveManager.h"
#include "platform/JsonRecord.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/Storage.h"
#include "platform/Version.h"
#include "platform/services/CloudStore.h"
#include "platform/ui/Selectable.h"
#include "scenes/MenuMain.h"
#include "scenes/TitleMain.h"
#include "scenes/UIPopupSettings.h"

namespace {

using namespace morvane;
namespace fs = std::filesystem;

// Every other cell a coin saved as a plain record, so that the menu retypes half the board.
std::shared_ptr<BlockInfo> MixedCell(int row, int col) {
    if ((row + col) % 2 == 0)
        return bench::CoinCell(row, col);
    auto plain = std::make_shared<BlockInfo>();
    plain->blockType = int(eBlockType::coin);
    return plain;
}

// A returning player's saved game: a run in progress with a full board, and all ten classes.
void SaveReturningPlayer(const fs::path& folder) {
    bench::ContinueRun(folder, MixedCell);
    GameManager& game = GameManager::Instance();
    for (int id = 100; id <= 109; ++id)
        game.UnlockClass(eClassType(id));
    game.SaveGameInfo();
    // Of this version, so that the start-up keeps the saved game.
    AppInfo app;
    app.version = platform::version();
    (void)platform::Storage::Instance().WriteAllText(GameConstants::APP_INFO_PATH, app.ToJson());
}

// The menu's Init: game_info.json read with its record types, the board repaired and installed,
// the score table read.
void BM_MenuInitReturningPlayer(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-menu-init";
    SaveReturningPlayer(folder);
    platform::SceneManager::Instance().RegisterScene("MenuScene", BuildMenuScene);
    platform::SceneManager::Instance().LoadScene("MenuScene");
    platform::Runtime::Instance().step(platform::Runtime::kDefaultStep);
    MenuMain* menu = MenuMain::Instance();
    for (auto _ : state)
        menu->Init();
    state.counters["classes"] = double(GameManager::Instance().GetGameInfo()->unlockedClassInfos.size());
    state.counters["bytes"] = double(fs::file_size(folder / GameConstants::GAME_INFO_PATH));
    bench::EndRun(folder);
}
BENCHMARK(BM_MenuInitReturningPlayer)->Unit(benchmark::kMicrosecond);

// The settings popup's cloud page refreshed: the cloud copy read from the folder store (the
// returning player's whole state), the record built from the four local files, both summaries
// written.
void BM_CloudPageRefresh(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-cloud-page";
    SaveReturningPlayer(folder);
    platform::SceneManager::Instance().RegisterScene("MenuScene", BuildMenuScene);
    platform::SceneManager::Instance().LoadScene("MenuScene");
    platform::Runtime& runtime = platform::Runtime::Instance();
    runtime.step(platform::Runtime::kDefaultStep);
    MenuMain* menu = MenuMain::Instance();
    menu->Init();
    const auto synchronised = [] {
        const CloudSaveManager* cloud = CloudSaveManager::Instance();
        return cloud && cloud->isCloudSynchronized;
    };
    if (bench::StepUntil(state, synchronised, "the cloud store") < 0)
        return bench::EndRun(folder);
    CloudSaveManager::CloudSaveInfo stored =
        CloudSaveManager::Instance()->CreateCloudSaveInfoFromLocalSavedFiles();
    (void)platform::CloudStore::Instance().SetString(CloudSaveManager::CloudSaveKey,
                                                     platform::json::write(stored));
    UIPopupSettings* popup = menu->uiPopupSettings.as<UIPopupSettings>().get();
    popup->Open();
    runtime.step(platform::Runtime::kDefaultStep);
    for (auto _ : state) {
        popup->UpdateCloudSaveUI();
        benchmark::DoNotOptimize(popup->cloudSaveInfo1);
    }
    state.counters["classes"] =
        double(popup->cloudSaveInfo1 ? popup->cloudSaveInfo1->gameInfo->unlockedClassInfos.size() : 0);
    bench::EndRun(folder);
}
BENCHMARK(BM_CloudPageRefresh)->Unit(benchmark::kMicrosecond);

// Headless, from a touch on the title to the menu's first frame: the loading screen, the menu
// built from its layout, its Init and its start.
void BM_TitleTouchToMenu(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-title-touch";
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SaveReturningPlayer(folder);
        platform::Runtime& runtime = platform::Runtime::Instance();
        InstallGameBoot();
        platform::Runtime::RunBootCallbacks();
        const auto titleUp = [] {
            TitleMain* title = platform::Runtime::Instance().findObjectOfType<TitleMain>();
            return title && title->btn && title->btn.get()->object().activeInHierarchy() &&
                   !SceneTransitionManager::Instance().IsBusy();
        };
        if (bench::StepUntil(state, titleUp, "the title screen") < 0)
            break;
        runtime.step(platform::Runtime::kDefaultStep); // the title's start binds the touch
        TitleMain* title = runtime.findObjectOfType<TitleMain>();
        state.ResumeTiming();
        title->btn.get()->click();
        const auto menuUp = [] {
            return platform::SceneManager::Instance().activeSceneName() == "MenuScene" &&
                   !SceneTransitionManager::Instance().IsBusy();
        };
        frames = bench::StepUntil(state, menuUp, "the menu");
        if (frames < 0)
            break;
        runtime.step(platform::Runtime::kDefaultStep); // the menu's first frame
        ++frames;
    }
    state.counters["frames"] = double(frames);
    bench::EndRun(folder);
}
BENCHMARK(BM_TitleTouchToMenu)->Unit(benchmark::kMillisecond);

} // namespace
