#pragma once
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/RunEnums.h"

namespace morvane::platform {
class RandomSource;
}

namespace morvane {

// Draws the kind of every new block the board makes without a given kind: a roulette over the
// difficulty's five weights. Keeps enemies out until the run has really begun (nothing drawn
// yet, or turn 0), and counts what it drew for the developer read-out.
class BlockTypeSelector {
public:
    struct BlockProbability {
        eBlockType BlockType;
        int Probability;
        int DefaultProbability;
        int Count = 0;
        BlockProbability(eBlockType type, int weight)
            : BlockType(type), Probability(weight), DefaultProbability(weight) {}
    };
    struct BlockTypeDistribution {
        eBlockType BlockType;
        int Count;
        float Percentage; // a fraction of 1
    };

    static BlockTypeSelector& Instance();
    static void ResetForTests();

    eDifficulty CurrentDifficulty = eDifficulty::None;

    void Init(eDifficulty difficulty);
    // Throws std::logic_error "Failed to select a block type based on the probabilities."
    // when the candidates' weights add up to nothing.
    eBlockType GetRandomBlockType();
    void SetBlockProb(eBlockType blockType);
    std::vector<BlockTypeDistribution> GetBlockTypeDistribution();
    void ClearBlockTypeDistributions() { _blockTypeDistributions.clear(); }
    int GetTotalBlocksGenerated() const { return totalBlocksGenerated; }
    void AdjustProbabilities();
    void NormalizeProbabilities();
    const std::vector<BlockProbability>& Probabilities() const { return blockProbabilities; }

private:
    int totalBlocksGenerated = 0;
    std::vector<BlockProbability> blockProbabilities;
    std::vector<BlockTypeDistribution> _blockTypeDistributions;
};

} // namespace morvane
