/*
 * Times the two costs of localisation: loading the whole table, and looking up a screenful of
 * texts in one language. Both work on the shared manager and must set the resource root before
 * loading.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/localization/LocalizationManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

using morvane::LocalizationManager;

// The root is a path fixed at build time, so the working directory does not matter if that path is
// absolute.
void UsePackagedResources() {
    morvane::platform::Log::SetEcho(false);
    morvane::platform::Resources::Instance().SetRoot(MORVANE_SOURCE_RESOURCES);
}

// Start-up's share: the fifteen-language table.
void BM_LoadLocalizationTable(benchmark::State& state) {
    UsePackagedResources();
    for (auto _ : state) {
        LocalizationManager::Instance().LoadLocalizationData();
        benchmark::DoNotOptimize(LocalizationManager::Instance().KeyCount());
    }
}
BENCHMARK(BM_LoadLocalizationTable)->Unit(benchmark::kMillisecond);

// A screen refresh: a hundred lookups by keys built from ids.
void BM_LookupsOfAScreen(benchmark::State& state) {
    UsePackagedResources();
    LocalizationManager& loc = LocalizationManager::Instance();
    loc.LoadLocalizationData();
    std::vector<std::string> keys;
    // Makes item_name_100 to item_name_199 ahead of the loop, which keeps string building out of
    // the timing.
    for (int id = 100; id < 200; ++id)
        keys.push_back("item_name_" + std::to_string(id));
    for (auto _ : state)
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(loc.GetLocalizedText(key, "ru"));
}
// The reported time covers all hundred lookups; divide by 100 for one.
BENCHMARK(BM_LookupsOfAScreen)->Unit(benchmark::kMicrosecond);

} // namespace
