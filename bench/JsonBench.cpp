/*
 * Measures JSON parsing and indented writing over the game's own packaged tables, so the mix of
 * sizes and shapes is that of real data. Both benchmarks share one cached list of file texts and
 * report throughput against its total size.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PackagedFiles.h"
#include "platform/Json.h"

namespace {
using namespace morvane::platform;

// The thirteen packaged tables, the localisation table the largest of them.
const std::vector<morvane::bench::PackagedFile>& Tables() {
    // Read from disk on the first call only; later calls return the same list, so the reference
    // stays valid.
    static const auto files = morvane::bench::ReadPackagedFiles(".json");
    return files;
}

int64_t TotalBytes() {
    int64_t bytes = 0;
    for (const auto& file : Tables())
        bytes += int64_t(file.text.size());
    return bytes;
}

void BM_JsonParsePackagedTables(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& file : Tables())
            benchmark::DoNotOptimize(json::parse(file.text));
    state.SetBytesProcessed(int64_t(state.iterations()) * TotalBytes());
    state.counters["files"] = double(Tables().size());
}
BENCHMARK(BM_JsonParsePackagedTables)->Unit(benchmark::kMillisecond);

void BM_JsonWritePackagedTables(benchmark::State& state) {
    std::vector<json::Value> values;
    // Parsed before the loop, so only writing is timed.
    for (const auto& file : Tables())
        values.push_back(json::parse(file.text).value());
    for (auto _ : state)
        for (const json::Value& value : values)
            benchmark::DoNotOptimize(json::write(value, json::Indented));
    // Counted in bytes of the packaged text, not of the indented output.
    state.SetBytesProcessed(int64_t(state.iterations()) * TotalBytes());
}
BENCHMARK(BM_JsonWritePackagedTables)->Unit(benchmark::kMillisecond);

} // namespace
