#include <benchmark/benchmark.h>

#include "platform/Text.h"

namespace {
using namespace morvane::platform;

// A label of the hero panel: a float statistic in the default short form.
void BM_FormatFloatDefault(benchmark::State& state) {
    float value = 3 * 1.2f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(format("{0}", value));
    }
}
BENCHMARK(BM_FormatFloatDefault);

// A rate with two decimals.
void BM_FormatDoubleF2(benchmark::State& state) {
    double value = 2.675;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(format("{0:F2}", value));
    }
}
BENCHMARK(BM_FormatDoubleF2);

// A line with several placeholders and specs.
void BM_FormatMixedLine(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(format("{0:F0}/{1} {2:P1} {3}", 12.6, 40, 0.125, 3.6000001f));
}
BENCHMARK(BM_FormatMixedLine);

} // namespace
