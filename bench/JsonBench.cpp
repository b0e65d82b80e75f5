#include <benchmark/benchmark.h>

#include <string>

#include "platform/Json.h"
#include "platform/Text.h"

namespace {
using namespace morvane::platform;

// A board-sized document: 36 cells with a few members each, as a saved game holds.
json::Value sampleBoard() {
    json::Value cells = json::Value::array();
    for (int i = 0; i < 36; ++i) {
        json::Value cell = json::Value::object();
        cell.set("$type", "CoinBlockInfo, Morvane");
        cell.set("row", i / 6);
        cell.set("col", i % 6);
        cell.set("blockType", i % 5);
        cell.set("worth", 1.2f * float(i));
        cell.set("debuffInfos", json::Value::array());
        cells.push(cell);
    }
    json::Value doc = json::Value::object();
    doc.set("version", "0.1.0");
    doc.set("cells", cells);
    return doc;
}

void BM_JsonWriteIndented(benchmark::State& state) {
    json::Value doc = sampleBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(json::write(doc, json::Indented));
}
BENCHMARK(BM_JsonWriteIndented);

void BM_JsonParse(benchmark::State& state) {
    std::string text = json::write(sampleBoard(), json::Indented);
    for (auto _ : state)
        benchmark::DoNotOptimize(json::parse(text));
}
BENCHMARK(BM_JsonParse);

} // namespace
