#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/data/DataManager.h"
#include "online/FetchedRankings.h"
#include "online/RankRecords.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/Singletons.h"
#include "platform/ui/Selectable.h"
#include "scenes/GameLogMain.h"
#include "scenes/GlobalRankMain.h"

namespace {

using namespace morvane;

void FreshWorld() {
    platform::Log::SetEcho(false);
    platform::Singletons::ResetAll();
    platform::Runtime::Reset();
    platform::Clock::InstallFake();
    platform::Resources::Instance().SetRoot(MORVANE_SOURCE_RESOURCES);
    DataManager::Instance().LoadAllData();
}

template <class Controller> Controller& LoadScreen(const char* name, void (*build)()) {
    platform::SceneManager::Instance().RegisterScene(name, build);
    platform::SceneManager::Instance().LoadScene(name);
    platform::Runtime::Instance().step(platform::Runtime::kDefaultStep);
    return *platform::Runtime::Instance().findObjectOfType<Controller>();
}

// The global rank screen's list rebuilt from a 100-run answer: the old rows removed and the
// layout redone at once, 100 rows made from their template and filled, scrolled to the top.
void BM_GlobalRankRebuild100Rows(benchmark::State& state) {
    FreshWorld();
    GlobalRankMain& main = LoadScreen<GlobalRankMain>("GlobalRankScene", BuildGlobalRankScene);
    ScoreFetchResult result;
    for (int i = 0; i < 100; ++i) {
        TopScore s;
        s.user_id = i + 1;
        s.nickname = "Player " + std::to_string(i);
        s.class_type = 100 + i % 10;
        s.race_type = 100 + i % 10;
        s.total_score = 10000 - i;
        s.active_skill_ids = "[2000,2010,2020,2030]";
        s.record_date = "2024-03-05T10:15:00Z";
        s.has_log_data = i % 2;
        result.TopScores.push_back(s);
    }
    result.Status = ScoreFetchStatus::Success;
    for (auto _ : state) {
        main.UpdateUI(&result);
        // The removed rows go at the frame's end, as they do on screen.
        platform::Runtime::Instance().step(platform::Runtime::kDefaultStep);
    }
}
BENCHMARK(BM_GlobalRankRebuild100Rows)->Unit(benchmark::kMillisecond);

// One step of the game log's slider: the line parsed, 26 coloured values and the header row.
void BM_GameLogSliderStep(benchmark::State& state) {
    FreshWorld();
    GameLogMain& main = LoadScreen<GameLogMain>("GameLogScene", BuildGameLogScene);
    auto res = std::make_shared<UserRankResponse>();
    res->ClassType = 100;
    res->RaceType = 100;
    res->LogData = std::make_shared<GameLogInfo>();
    std::vector<std::string> lines;
    for (int turn = 1; turn <= 200; ++turn)
        lines.push_back(std::to_string(turn) +
                        ",12.5,7.25,3.99,0,3,5,6,7,8,2,4,120,30,50,10,20,5,6,1.5,7,8,1,"
                        "2.25,0.5,1.75,3,0,1,2,1,2024-03-05 12:00:00,2000,-1,2044,-1");
    res->LogData->SetLogs(lines);
    main.Init(res);
    platform::Slider& slider = *main.slider.get();
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % 200;
        slider.setValue(float(value));
    }
}
BENCHMARK(BM_GameLogSliderStep)->Unit(benchmark::kMicrosecond);

} // namespace
