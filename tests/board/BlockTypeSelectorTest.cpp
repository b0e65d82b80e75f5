/*
 * Checks the weighted draw of block types with scripted random numbers, so that each result
 * follows from a known value. A test resets the selector through Init or new weights, sets the
 * turn count where it matters, queues the draws, and then compares the drawn type, the running
 * total or the distribution. The selector, turn manager and resources are shared singletons, so a
 * test must put them into the state it needs before it draws.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/BlockTypeSelector.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace morvane::test {
namespace {

// The fixture weights: sword 30, shield 20, coin 20, potion 10, enemy 20.
class BlockTypeSelectorTest : public BoardWorld {
protected:
    BlockTypeSelector& selector() { return BlockTypeSelector::Instance(); }
    // Queues the values in order on the "blockSelector" stream; the script is returned so that a
    // caller can check that nothing was left over.
    std::shared_ptr<platform::ScriptedRandom> Draws(std::initializer_list<double> values) {
        auto script = std::make_shared<platform::ScriptedRandom>();
        for (double v : values)
            script->expectNextDouble(v);
        platform::Random::Script("blockSelector", script);
        return script;
    }
    // Replaces the probability table, reloads it and runs Init again, which also puts the block
    // counts back to 0.
    void Weights(int sword, int shield, int coin, int potion, int enemy) {
        platform::Resources::Instance().Put(
            "Data/block_probability_data",
            "[{\"id\": 1, \"difficulty\": 1, \"sword\": " + std::to_string(sword) +
                ", \"shield\": " + std::to_string(shield) + ", \"coin\": " + std::to_string(coin) +
                ", \"potion\": " + std::to_string(potion) + ", \"enemy\": " + std::to_string(enemy) + "}]");
        DataManager::Instance().LoadBlockProbabilityData();
        selector().Init(eDifficulty::Normal);
    }
};

TEST_F(BlockTypeSelectorTest, TheRouletteWalksTheWeightsInOrder) {
    struct Case {
        int turn;
        double value;
        eBlockType drawn;
    };
    // On turn 5 the weights add up to 100, so 0.25 lands at 25, inside sword's 30, while 0.3 lands
    // on the border and goes to shield. On turn 0 the results fit a total of 80 without the enemy:
    // 0.99 gives 79.2, a potion, and 0.65 gives 52, a coin.
    const Case cases[] = {
        {5, 0.25, eBlockType::sword}, {5, 0.3, eBlockType::shield}, {5, 0.75, eBlockType::potion},
        {5, 0.8, eBlockType::enemy},  {5, 0.99, eBlockType::enemy}, {0, 0.99, eBlockType::potion},
        {0, 0.65, eBlockType::coin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << " value " << c.value);
        selector().Init(eDifficulty::Normal);
        // Without this count the draw would be the first of the run, and the enemy rows could not
        // come out.
        selector().SetBlockProb(eBlockType::coin); // one block counted before
        TurnManager::Instance().SetTurnCount(c.turn);
        auto script = Draws({c.value});
        EXPECT_EQ(selector().GetRandomBlockType(), c.drawn);
        EXPECT_EQ(script->remaining(), 0u);
        // The coin counted by hand plus the drawn block: the draw counts its own result.
        EXPECT_EQ(selector().GetTotalBlocksGenerated(), 2);
    }
}

TEST_F(BlockTypeSelectorTest, TheFirstDrawOfARunNeverGivesAnEnemy) {
    TurnManager::Instance().SetTurnCount(5);
    selector().Init(eDifficulty::Normal);
    // The same value twice on turn 5 shows that the block count, not the turn, holds back the
    // enemy in the first draw.
    Draws({0.99, 0.99});
    EXPECT_EQ(selector().GetRandomBlockType(), eBlockType::potion);
    EXPECT_EQ(selector().GetRandomBlockType(), eBlockType::enemy);
}

TEST_F(BlockTypeSelectorTest, CountsAndDistribution) {
    selector().Init(eDifficulty::Normal);
    auto fresh = selector().GetBlockTypeDistribution();
    ASSERT_EQ(fresh.size(), 5u);
    // With nothing counted the share must be a plain 0, not the result of 0 / 0.
    for (const auto& d : fresh) {
        EXPECT_EQ(d.Count, 0);
        EXPECT_EQ(d.Percentage, 0.0f);
    }
    selector().SetBlockProb(eBlockType::chain);
    EXPECT_EQ(selector().GetTotalBlocksGenerated(), 0) << "chains have no entry";
    selector().SetBlockProb(eBlockType::sword);
    selector().SetBlockProb(eBlockType::sword);
    selector().SetBlockProb(eBlockType::enemy);
    selector().SetBlockProb(eBlockType::coin);
    auto counted = selector().GetBlockTypeDistribution();
    EXPECT_EQ(counted[0].BlockType, eBlockType::sword);
    EXPECT_EQ(counted[0].Count, 2);
    // Two swords out of four counted blocks; the ignored chain is not part of the total.
    EXPECT_FLOAT_EQ(counted[0].Percentage, 0.5f);
    EXPECT_FLOAT_EQ(counted[4].Percentage, 0.25f);
}

TEST_F(BlockTypeSelectorTest, ZeroWeights) {
    TurnManager::Instance().SetTurnCount(5);
    Weights(30, 20, 20, 10, 0);
    selector().SetBlockProb(eBlockType::coin);
    Draws({0.999999});
    EXPECT_EQ(selector().GetRandomBlockType(), eBlockType::potion) << "an enemy of weight 0 never comes";

    // Nothing can be drawn from a total weight of 0. The call throws, and the failed draw is not
    // counted.
    Weights(0, 0, 0, 0, 0);
    Draws({0.5});
    EXPECT_THROW(selector().GetRandomBlockType(), std::logic_error);
    EXPECT_EQ(selector().GetTotalBlocksGenerated(), 0);
}

} // namespace
} // namespace morvane::test
