/*
 * Draws block kinds by weight and turns the tallies into one percentage line per kind. Start
 * builds a selector over a fresh random source and passes it to Simulate, which asks it for one
 * kind per draw and formats the shares for the log. The selector is taken by reference, so its
 * random source moves on with the draws.
 */
#include "debug/simulators/BlockSelectSimulation.h"

#include <utility>

#include "foundation/core/Debug.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

const char* BlockTypeName(BlockSelectSimulation::BlockType type) {
    switch (type) {
    case BlockSelectSimulation::BlockType::Sword:
        return "Sword";
    case BlockSelectSimulation::BlockType::Shield:
        return "Shield";
    case BlockSelectSimulation::BlockType::Coin:
        return "Coin";
    case BlockSelectSimulation::BlockType::Skull:
        return "Skull";
    }
    return "Skull";
}

BlockSelectSimulation::BlockTypeSelector::BlockTypeSelector(std::shared_ptr<platform::RandomSource> source)
    : probabilities{{BlockType::Sword, 0.2},
                    {BlockType::Shield, 0.25},
                    {BlockType::Coin, 0.25},
                    {BlockType::Skull, 0.3}},
      random(std::move(source)) {}

BlockSelectSimulation::BlockType BlockSelectSimulation::BlockTypeSelector::GetRandomBlockType() {
    const double r = random->NextDouble();
    double sum = 0;
    // The running sums are 0.2, 0.45, 0.7 and 1.0, so a draw of 0.5 passes over Sword and Shield
    // and lands on Coin.
    for (const BlockProbability& p : probabilities) {
        sum += p.Probability;
        if (sum > r)
            return p.Type;
    }
    return BlockType::Skull;
}

std::vector<std::string> BlockSelectSimulation::Simulate(BlockTypeSelector& selector, int draws) {
    std::vector<std::pair<BlockType, int>> counts; // in order of first occurrence
    for (int i = 0; i < draws; ++i) {
        const BlockType type = selector.GetRandomBlockType();
        auto it = counts.begin();
        while (it != counts.end() && it->first != type)
            ++it;
        if (it == counts.end())
            counts.emplace_back(type, 1);
        else
            ++it->second;
    }
    std::vector<std::string> lines;
    // A kind that was not drawn gets no line; with zero draws the tally is empty, so the division
    // by draws is not reached.
    for (const auto& [type, count] : counts)
        lines.push_back(platform::format("{0}: {1:P2}", BlockTypeName(type), double(count) / draws));
    return lines;
}

void BlockSelectSimulation::Start() {
    BlockTypeSelector selector(platform::Random::fresh());
    for (const std::string& line : Simulate(selector))
        Debug::Log(line);
}

} // namespace morvane
