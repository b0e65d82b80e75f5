/*
 * Times one call of the platform's version function per iteration.
 */
#include <benchmark/benchmark.h>

#include "platform/Version.h"

static void BM_Version(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(morvane::platform::version());
}
BENCHMARK(BM_Version);
