/*
 * Times the loading of the packaged tables and balance curves, each alone and then both together.
 * The first two benchmarks load again into the managers that are already there, while the start-up
 * one resets both managers in each pass, so its figure includes making them anew.
 */
#include <benchmark/benchmark.h>

#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/data/ResourceText.h"
#include "platform/Log.h"

namespace {

using morvane::BalanceManager;
using morvane::DataManager;
using morvane::ResourceText;

// Has to run before any load, since it sets the folder the resource text comes from. Echo is
// turned off so that log output does not weigh on the timings.
void UsePackagedResources() {
    morvane::platform::Log::SetEcho(false);
    ResourceText::SetSource(ResourceText::FolderSource(MORVANE_SOURCE_RESOURCES));
}

// Start-up's share: the thirteen tables.
void BM_LoadAllData(benchmark::State& state) {
    UsePackagedResources();
    for (auto _ : state) {
        DataManager::Instance().LoadAllData();
        benchmark::DoNotOptimize(DataManager::Instance().dicItemDatas.Count());
    }
}
BENCHMARK(BM_LoadAllData)->Unit(benchmark::kMillisecond);

// The 56 balance curves of the four difficulties.
void BM_LoadAllCurves(benchmark::State& state) {
    UsePackagedResources();
    for (auto _ : state) {
        BalanceManager::Instance().InitializeAllDifficulties();
        benchmark::DoNotOptimize(BalanceManager::Instance().difficultyDataDictionary.size());
    }
}
BENCHMARK(BM_LoadAllCurves)->Unit(benchmark::kMillisecond);

// Both, from fresh managers, as the application object does when it starts.
void BM_StartUpTablesAndCurves(benchmark::State& state) {
    UsePackagedResources();
    for (auto _ : state) {
        // The resets lie inside the timed loop and are part of the figure.
        DataManager::ResetForTests();
        BalanceManager::ResetForTests();
        DataManager::Instance().LoadAllData();
        BalanceManager::Instance().InitializeAllDifficulties();
    }
}
BENCHMARK(BM_StartUpTablesAndCurves)->Unit(benchmark::kMillisecond);

} // namespace
