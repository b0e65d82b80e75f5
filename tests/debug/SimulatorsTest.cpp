/*
 * Runs the balance simulators and small debug helpers on fixed turns, seeds or scripted draws and
 * compares them with numbers worked out beforehand. Formulas are called directly first; the
 * component is then created and stepped, which makes it write its table to the captured log. Code
 * that draws at random gets its source from the test: a scripted one hands out the listed draws in
 * order, so the calls must follow the same order, and a seeded one serves the long run of 5000.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "World.h"
#include "debug/simulators/BlockSelectSimulation.h"
#include "debug/simulators/MonsterStatsSimulator.h"
#include "debug/simulators/ScratchTests.h"
#include "debug/simulators/TestBlockGeneratorByWeight.h"
#include "debug/simulators/TestEnemyDamage.h"
#include "debug/simulators/TestGoldBalanceCurve.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"

using namespace morvane;

namespace {

class SimulatorsTest : public test::World {};

TEST_F(SimulatorsTest, MonsterStatsRoundHalfToEvenWithTheirFloors) {
    struct Case {
        int turn, damage, armor, health;
    };
    // Turn 1: 0.4977 rounds to 0 and is raised to 1; 1.1666 rounds to 1 and is raised to 4.
    const Case kCases[] = {{1, 1, 0, 4}, {41, 1, 1, 4}, {65, 1, 1, 4}, {600, 8, 11, 30}, {805, 11, 14, 40}};
    // Only damage and health are raised to a minimum; armour may stay 0, as it does at turn 1.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.turn);
        const MonsterStatsSimulator::EnemyStats s = MonsterStatsSimulator::GetEnemyStats(c.turn);
        EXPECT_EQ(s.turn, c.turn);
        EXPECT_EQ(s.damage, c.damage);
        EXPECT_EQ(s.armor, c.armor);
        EXPECT_EQ(s.health, c.health);
    }
    platform::Object::Create("Sim").addComponent<MonsterStatsSimulator>();
    step();
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Debug,
                                                "<color=yellow>turn: 1</color>, dmg: 1, armor: 0, hp: 4"));
    EXPECT_TRUE(platform::Log::CapturedContains(
        platform::LogLevel::Debug, "<color=yellow>turn: 805</color>, dmg: 11, armor: 14, hp: 40"));
}

TEST_F(SimulatorsTest, EnemyDamageFloorsInSinglePrecisionAndSaturatesPastTheIntRange) {
    struct Case {
        const char* difficulty;
        int turn;
        int damage;
    };
    // Results are cut down, not rounded: 3.498 gives 3 and 4.70 gives 4. Near 646604077 single
    // precision moves in steps of 64, so 646604076.95 becomes 646604096, where double precision
    // would give 646604076.
    const Case kCases[] = {
        {"Easy", 1, 3},               // 0.0003 e^0.02 + 3.4977 = 3.498
        {"Normal", 101, 4},           // 4.70
        {"VeryHard", 111, 646604096}, // 646604076.95 in single precision
        {"VeryHard", 121, INT_MAX},   // 9.5e11
        {"VeryHard", 991, INT_MAX},   // beyond a double's range: infinity
        {"Easy", 831, INT_MAX},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.difficulty) + " " + std::to_string(c.turn));
        EXPECT_EQ(TestEnemyDamage::Damage(c.turn, c.difficulty), c.damage);
    }
    // The inner catch checks the message and throws again, because EXPECT_THROW can only see the
    // type of what leaves the block. Names are matched by case: "Easy" is known, "easy" is not.
    EXPECT_THROW(
        {
            try {
                TestEnemyDamage::EnemyDamage::EnemyDamageFormulaWithDynamicExponential(1, "easy");
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Invalid difficulty level.");
                throw;
            }
        },
        std::invalid_argument);

    auto& sim = platform::Object::Create("Sim").addComponent<TestEnemyDamage>();
    // Set before the step, as the component logs its table for the difficulty it holds then.
    sim.diff = TestEnemyDamage::Diff::VeryHard;
    const std::vector<std::string> lines = sim.Lines();
    // Every tenth turn from 1: the 100th line is turn 1 + 99 * 10 = 991.
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "VeryHard , turn: 1: Damage = 3");
    EXPECT_EQ(lines.back(), "VeryHard , turn: 991: Damage = " + std::to_string(INT_MAX));
    step();
    // All 100 lines in one entry.
    ASSERT_FALSE(platform::Log::Captured().empty());
    const std::string& logged = platform::Log::Captured().back().text;
    // The last line ends with a newline too, so 100 lines give 100 of them and not 99.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 100);
}

TEST_F(SimulatorsTest, GoldCurveLogsItsIntegerPartForThreeHundredSteps) {
    EXPECT_EQ(TestGoldBalanceCurve::GoalAt(1), 30);    // 11.447 e^0.01 + 19 = 30.56
    EXPECT_EQ(TestGoldBalanceCurve::GoalAt(300), 248); // 11.447 e^3 + 19 = 248.92
    platform::Object::Create("Sim").addComponent<TestGoldBalanceCurve>();
    // Cleared after the component is created and just before the step, so that the exact count
    // below holds nothing but the curve.
    platform::Log::ClearCaptured();
    step();
    ASSERT_EQ(platform::Log::Captured().size(), 300u);
    EXPECT_EQ(platform::Log::Captured().front().text, "30");
    EXPECT_EQ(platform::Log::Captured().back().text, "248");
}

TEST_F(SimulatorsTest, BlockSelectorWalksItsRunningSumAndReportsInOrderOfFirstOccurrence) {
    auto random = std::make_shared<platform::ScriptedRandom>();
    // 0.1 < 0.2 Sword; 0.3 < 0.45 Shield; 0.6 < 0.7 Coin; 0.95 < 1.0 Skull.
    random->expectNextDouble(0.6).expectNextDouble(0.95).expectNextDouble(0.1).expectNextDouble(0.6);
    BlockSelectSimulation::BlockTypeSelector selector(random);
    const std::vector<std::string> lines = BlockSelectSimulation::Simulate(selector, 4);
    // The draws give Coin, Skull, Sword, Coin: Coin has 2 of 4, or 50 %. Skull stands before
    // Sword, with an equal share, because it was drawn earlier.
    EXPECT_EQ(lines, (std::vector<std::string>{"Coin: 50.00 %", "Skull: 25.00 %", "Sword: 25.00 %"}));
    // Nothing is left over, so each of the four rounds took exactly one draw.
    EXPECT_EQ(random->remaining(), 0u);
    // Past the end of the weights (their sum falls short of a draw) the answer is Skull.
    random->expectNextDouble(0.3);
    // With Sword's 0.1 as the only weight, a draw of 0.3 passes the whole list without a match.
    selector.probabilities = {{BlockSelectSimulation::BlockType::Sword, 0.1}};
    EXPECT_EQ(selector.GetRandomBlockType(), BlockSelectSimulation::BlockType::Skull);
}

TEST_F(SimulatorsTest, WeightedGeneratorCountsEveryDrawAndItsSharesAddUpToAHundred) {
    auto& generator = platform::Object::Create("Gen").addComponent<TestBlockGeneratorByWeight>();
    generator.totalIterations = 5000;
    platform::Pcg32Random random(7);
    const std::vector<std::string> lines = generator.Generate(random);
    ASSERT_EQ(lines.size(), 6u);
    int counted = 0;
    double shares = 0;
    for (const auto& block : generator.testBlocks) {
        counted += block.count;
        shares += block.count * 100.0 / 5000;
        // With 1000 expected, the spread is about sqrt(5000 * 0.2 * 0.8) = 28, so 800 lies some
        // seven spreads below and only wrong weights would reach it.
        EXPECT_GT(block.count, 800) << block.name; // 1000 each expected
    }
    EXPECT_EQ(counted, 5000);
    EXPECT_DOUBLE_EQ(shares, 100.0);
    // The first block's line is at index 1, after one line that belongs to no block.
    EXPECT_EQ(lines[1].rfind("검: ", 0), 0u) << lines[1];
    // The draw walks the weights: a draw of 45 lands in the third block of weight 20.
    auto scripted = std::make_shared<platform::ScriptedRandom>();
    // The running sum goes 20, 40, 60, and 45 is first below 60, at index 2.
    scripted->expectRange(0, 100, 45);
    generator.totalIterations = 1;
    // The blocks still hold the counts of the long run; cleared, the 1 below can only come from
    // this single draw.
    for (auto& block : generator.testBlocks)
        block.count = 0;
    (void)generator.Generate(*scripted);
    EXPECT_EQ(generator.testBlocks[2].count, 1);
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Debug, "포션 블록 생성"));
}

TEST_F(SimulatorsTest, EdgesSortHeaviestFirst) {
    // The ends may be null here because the order depends on the weight alone.
    std::vector<Edge> edges{{nullptr, nullptr, 3}, {nullptr, nullptr, 9}, {nullptr, nullptr, 5}};
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(edges[0].Weight, 9);
    EXPECT_EQ(edges[1].Weight, 5);
    EXPECT_EQ(edges[2].Weight, 3);
    // The heavier edge counts as the smaller one, which is why a plain ascending sort puts it
    // first.
    EXPECT_EQ(edges[0].CompareTo(edges[2]), -1);
    EXPECT_EQ(edges[2].CompareTo(edges[0]), 1);
    EXPECT_EQ(edges[1].CompareTo(Edge{nullptr, nullptr, 5}), 0);
}

TEST_F(SimulatorsTest, TrophyDropRateFlipsAtAHalf) {
    auto random = std::make_shared<platform::ScriptedRandom>();
    // The first draw goes to CheckHasItem and the second to CheckDropTrophy, so the calls below
    // must keep this order. 0.49 succeeds and exactly 0.5 fails.
    random->expectValue(0.49f).expectValue(0.5f);
    auto& rate = platform::Object::Create("Rate").addComponent<TestTrophyDropRate>(random);
    EXPECT_TRUE(rate.CheckHasItem());
    EXPECT_FALSE(rate.CheckDropTrophy());
}

} // namespace
