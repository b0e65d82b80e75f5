/*
 * Independent test components exercise container sizes, a stored preference, two even chances and
 * the ordering of edges; none of them calls another.
 */
#include "debug/simulators/ScratchTests.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/Block.h"
#include "foundation/core/Debug.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

void Test00::Start() {
    const std::array<int, 4> values{};
    const std::vector<std::string> texts{"a", "b", "c"};
    Debug::Log(platform::format("a: {0}", int(values.size())));
    Debug::Log(platform::format("b: {0}", int(texts.size())));
}

void TestPlayerPrefsManager::Start() {
    PlayerPrefsManager::Instance().SetInt("Test", 1);
}

// A null source, which is the default argument, is replaced by a fresh one, so both checks can use
// the pointer without testing it.
TestTrophyDropRate::TestTrophyDropRate(std::shared_ptr<platform::RandomSource> source)
    : random(source ? std::move(source) : platform::Random::fresh()) {}

bool TestTrophyDropRate::CheckHasItem() {
    return random->value() < 0.5f;
}

// Takes its own draw from the shared source, so its result is separate from that of CheckHasItem.
bool TestTrophyDropRate::CheckDropTrophy() {
    return random->value() < 0.5f;
}

void TestEdgeSort::Start() {
    std::vector<Edge> edges{{nullptr, nullptr, 3}, {nullptr, nullptr, 9}, {nullptr, nullptr, 5}};
    // Weights 3, 9, 5 come out as 9, 5, 3.
    std::sort(edges.begin(), edges.end());
    std::string weights;
    for (const Edge& edge : edges)
        weights += (weights.empty() ? "" : ", ") + std::to_string(edge.Weight);
    Debug::Log("edges: " + weights);
}

} // namespace morvane
