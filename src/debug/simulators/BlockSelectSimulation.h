#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace morvane::platform {
class RandomSource;
}

namespace morvane {

// A designers' check of a weighted draw: 10,000 block kinds drawn from its own four weights,
// each kind's share logged. Its weights are its own, not the game's block table.
class BlockSelectSimulation : public platform::Component {
public:
    enum class BlockType { Sword = 0, Shield = 1, Coin = 2, Skull = 3 };
    struct BlockProbability {
        BlockType Type;
        double Probability;
    };
    class BlockTypeSelector {
    public:
        explicit BlockTypeSelector(std::shared_ptr<platform::RandomSource> random);
        // The first kind whose running sum of weights passes a draw in [0, 1); Skull past the end.
        BlockType GetRandomBlockType();

        std::vector<BlockProbability> probabilities;
        std::shared_ptr<platform::RandomSource> random;
    };

    static constexpr int kDraws = 10000;

    void Start() override;

    // The lines the simulation logs: one per kind drawn, in order of first occurrence.
    static std::vector<std::string> Simulate(BlockTypeSelector& selector, int draws = kDraws);
};

const char* BlockTypeName(BlockSelectSimulation::BlockType type);

} // namespace morvane
