/*
 * Draws block kinds by weight and counts them. Init loads five weights and must run before a draw,
 * because an empty list makes GetRandomBlockType throw. Draws and SetBlockProb raise the same
 * counters, and AdjustProbabilities uses those counters to shift the weights towards the default
 * shares.
 */
#include "board/BlockTypeSelector.h"

#include <memory>
#include <stdexcept>

#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

BlockTypeSelector& BlockTypeSelector::Instance() {
    return ProcessInstance<BlockTypeSelector>::Get("BlockTypeSelector");
}

void BlockTypeSelector::ResetForTests() {
    ProcessInstance<BlockTypeSelector>::Drop();
}

void BlockTypeSelector::Init(eDifficulty difficulty) {
    CurrentDifficulty = difficulty;
    totalBlocksGenerated = 0;
    _blockTypeDistributions.clear();
    blockProbabilities.clear();
    auto row = DataManager::Instance().GetBlockProbabilityData(difficulty);
    if (!row) {
        Debug::LogError(platform::format("No block probabilities for difficulty {0}", difficulty));
        return;
    }
    blockProbabilities.emplace_back(eBlockType::sword, row->sword);
    blockProbabilities.emplace_back(eBlockType::shield, row->shield);
    blockProbabilities.emplace_back(eBlockType::coin, row->coin);
    blockProbabilities.emplace_back(eBlockType::potion, row->potion);
    blockProbabilities.emplace_back(eBlockType::enemy, row->enemy);
}

eBlockType BlockTypeSelector::GetRandomBlockType() {
    // The candidate test is used in both the total and the walk below; if they differed, r could
    // fall outside the summed weights.
    const bool withoutEnemies = totalBlocksGenerated == 0 || TurnManager::Instance().GetTurnCount() == 0;
    auto candidate = [&](const BlockProbability& p) {
        return !withoutEnemies || p.BlockType != eBlockType::enemy;
    };
    double total = 0;
    for (const BlockProbability& p : blockProbabilities)
        if (candidate(p))
            total += p.Probability;
    // With sword 30, shield 20, coin 20, potion 10 and enemies left out, the total is 80. A draw
    // of 0.5 gives r = 40; the sums run 30, 50, so shield is picked. A weight of 0 cannot win, as
    // r < sum is strict.
    const double r = total * platform::Random::blockSelector().NextDouble();
    double sum = 0;
    for (BlockProbability& p : blockProbabilities) {
        if (!candidate(p))
            continue;
        sum += p.Probability;
        if (r < sum) {
            ++p.Count;
            ++totalBlocksGenerated;
            return p.BlockType;
        }
    }
    throw std::logic_error("Failed to select a block type based on the probabilities.");
}

// Counts a block whose kind was chosen without a draw. A kind that has no weight is logged and not
// counted.
void BlockTypeSelector::SetBlockProb(eBlockType blockType) {
    for (BlockProbability& p : blockProbabilities)
        if (p.BlockType == blockType) {
            ++p.Count;
            ++totalBlocksGenerated;
            return;
        }
    Debug::LogFormat("{0}을 찾을수 없습니다.", blockType);
}

std::vector<BlockTypeSelector::BlockTypeDistribution> BlockTypeSelector::GetBlockTypeDistribution() {
    _blockTypeDistributions.clear();
    for (const BlockProbability& p : blockProbabilities)
        _blockTypeDistributions.push_back(
            {p.BlockType, p.Count,
             totalBlocksGenerated == 0 ? 0.0f : float(p.Count) / float(totalBlocksGenerated)});
    return _blockTypeDistributions;
}

// Works from the current weight, so repeated calls add up. With a default of 50 and 25 of 100
// blocks drawn, x is 25 and a weight of 50 becomes 75. The result is held within 0 to 100.
void BlockTypeSelector::AdjustProbabilities() {
    for (BlockProbability& p : blockProbabilities) {
        const double drawn = totalBlocksGenerated == 0 ? 0.0 : double(p.Count) / totalBlocksGenerated;
        const double x = (p.DefaultProbability / 100.0 - drawn) * 100.0;
        int probability = p.Probability + int(x);
        p.Probability = probability < 0 ? 0 : probability > 100 ? 100 : probability;
    }
    NormalizeProbabilities();
}

void BlockTypeSelector::NormalizeProbabilities() {
    int sum = 0;
    for (const BlockProbability& p : blockProbabilities)
        sum += p.Probability;
    if (sum == 0) {
        Debug::LogError("Total probability is zero. Cannot normalize probabilities.");
        // Five kinds get 20 each. An empty list also lands here, but the loop does not run, so
        // nothing is divided by zero.
        for (BlockProbability& p : blockProbabilities)
            p.Probability = 100 / int(blockProbabilities.size());
        return;
    }
    // Integer division drops the remainder: three weights of 1 become 33 each, 99 in all. The draw
    // adds up the real weights, so they need not reach 100.
    for (BlockProbability& p : blockProbabilities)
        p.Probability = p.Probability * 100 / sum;
}

} // namespace morvane
