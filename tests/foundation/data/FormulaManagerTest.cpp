/*
 * Checks the numbers FormulaManager gives for enemy values and goals against its two sources: a
 * curve loaded from a text resource, and a fixed model that answers where the curve has no
 * element. A test first puts its curve texts into the fixture's resources, then calls LoadCurves,
 * and only after that asks the formulas. The difficulty is passed as an index: 0 easy, 1 normal, 2
 * hard, 3 very hard. Several tests also check the log, which shows which source answered and the
 * value before it was truncated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "DataFixture.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/FormulaManager.h"
#include "foundation/game/TurnManager.h"

namespace morvane {
namespace {

using platform::LogLevel;

class FormulaManagerTest : public testing::DataFixture {
protected:
    // Curves of the given length whose element i holds i + 0.75, so a truncated element is i.
    void PutCurve(const std::string& difficulty, const std::string& key, int length) {
        // One element stands on each line, so length 3 gives 0.75, 1.75 and 2.75.
        std::string text;
        for (int i = 0; i < length; ++i)
            text += std::to_string(i) + ".75\n";
        // The difficulty stands in the key twice, as folder and as file prefix: easy with
        // enemy_armor gives Balances/easy/0/easy_enemy_armor_0.
        resources["Balances/" + difficulty + "/0/" + difficulty + "_" + key + "_0"] = text;
    }
    // Has to follow the PutCurve calls of a test, so that the texts are in place when the balances
    // are read.
    void LoadCurves() { BalanceManager::Instance().InitializeAllDifficulties(); }
    FormulaManager& formulas() { return FormulaManager::Instance(); }
};

TEST_F(FormulaManagerTest, WithoutCurvesEveryEnemyValueComesFromTheModel) {
    LoadCurves();
    FormulaManager& f = formulas();
    struct Case {
        const char* name;
        int actual;
        int expected;
    };
    // All formulas run while this array is built, so their log lines exist before the loop starts.
    // Armour at turn 150 on easy is 150 * 0.052 + 9.5297 = 17.3297, cut to 17. The special values
    // are expected to go below zero, as -2 and -5 show.
    const Case cases[] = {
        {"damage at its floor", f.EnemyDamageFormula(150, 0), 0},
        {"armour", f.EnemyArmorFormula(150, 0), 17},
        {"health", f.EnemyHealthFormula(150, 0), 11},
        {"durability", f.EnemyArmorDurabilityFormula(150, 0), 58},
        {"armour piercing", f.EnemyArmorPiercingFormula(150, 0), 19},
        {"special piercing truncates toward zero", f.SpecialEnemyArmorPiercingFormula(150, 0), -2},
        {"special armour", f.SpecialEnemyArmorFormula(150, 0), -5},
        {"special damage", f.SpecialEnemyDamageFormula(0, 0), -5},
        {"special health", f.SpecialEnemyHealthFormula(1000, 0), 140},
        {"special durability", f.SpecialEnemyArmorDurabilityFormula(1000, 0), 75},
        {"normal damage", f.EnemyDamageFormula(1000, 1), 12},
        {"very hard armour", f.EnemyArmorFormula(100, 3), 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_TRUE(Logged(LogLevel::Debug, "턴 값이 유효하지 않아서 공식으로 계산합니다: 150"));
    // The log carries the model's value before truncation, 17.3297, while the caller gets 17.
    EXPECT_TRUE(Logged(LogLevel::Debug, "Easy Difficulty: x = 150, Armor = 17.3297"));
    EXPECT_TRUE(
        Logged(LogLevel::Debug,
               "<color=lime>[EnemyArmorDurabilityFormula] 턴 값이 유효하지 않아서 공식으로 계산합니다: "
               "diff: Easy, turn: 150, durability: 58</color>"));
}

TEST_F(FormulaManagerTest, ArmourIgnoringAlwaysUsesTheModel) {
    LoadCurves();
    FormulaManager& f = formulas();
    // Neighbouring turns pin down where the value changes: the ordinary chance jumps from 17 to 35
    // at turn 4000, while the special chance is still 14 there and 15 one turn later.
    EXPECT_EQ(f.EnemyArmorIgnoreChanceFormula(3999, 0), 17);
    EXPECT_EQ(f.EnemyArmorIgnoreChanceFormula(4000, 0), 35);
    EXPECT_EQ(f.SpecialEnemyArmorIgnoreChanceFormula(4000, 0), 14);
    EXPECT_EQ(f.SpecialEnemyArmorIgnoreChanceFormula(4001, 0), 15);
    EXPECT_EQ(f.EnemyArmorIgnoreRateFormula(500, 0), 9);
    EXPECT_EQ(f.EnemyArmorIgnoreRateFormula(0, 3), 25);
    EXPECT_EQ(f.SpecialEnemyArmorIgnoreRateFormula(0, 0), 0); // a small negative value truncates to 0
    EXPECT_EQ(f.SpecialEnemyArmorIgnoreRateFormula(4001, 2), 40);
}

// Turn n reads element n, so a curve of 100 elements covers turns 0 to 99, and turn 100 is the
// first one left to the model. Element 99 holds 99.75 and comes back as 99.
TEST_F(FormulaManagerTest, TurnCurveAnswersWithinItsLengthAndTheModelBeyond) {
    PutCurve("easy", "enemy_armor", 100);
    PutCurve("easy", "enemy_health", 100);
    PutCurve("easy", "enemy_durability", 100);
    PutCurve("normal", "special_enemy_damage", 100);
    LoadCurves();
    FormulaManager& f = formulas();
    EXPECT_EQ(f.EnemyArmorFormula(0, 0), 0);
    EXPECT_EQ(f.EnemyArmorFormula(99, 0), 99);
    // The model gives 14.7297 here, so 14, far from the 99 of the last element; the two sources
    // cannot be mistaken for each other.
    EXPECT_EQ(f.EnemyArmorFormula(100, 0), int(100 * 0.052 + 9.5297));
    EXPECT_EQ(f.EnemyArmorFormula(-1, 0), int(-1 * 0.052 + 9.5297)); // a negative turn uses the model
    EXPECT_EQ(f.EnemyHealthFormula(99, 0), 99);
    EXPECT_EQ(f.EnemyArmorDurabilityFormula(42, 0), 42);
    EXPECT_EQ(f.SpecialEnemyDamageFormula(99, 1), 99);
    // 2.46 - 4.6992 is -2.2392, and the cast cuts toward zero, giving -2.
    EXPECT_EQ(f.SpecialEnemyDamageFormula(100, 1), int(100 * 0.0246 - 4.6992));
    // The 100 at the end matches the length of the curve, not the armour, which is 99.
    EXPECT_TRUE(Logged(LogLevel::Debug, "<color=lime>turn: 99, diff: 0</color>, 100"));
    EXPECT_TRUE(Logged(LogLevel::Debug, "<color=lime>turn: 99, diff: 0, health: 99</color>, 100"));
    EXPECT_TRUE(
        Logged(LogLevel::Debug,
               "<color=lime>[EnemyArmorDurabilityFormula] : diff: Easy, turn: 42, durability: 42</color>"));
}

// Levels count from 1, so level n reads element n - 1: level 1 gets 0.75 cut to 0, and level 20
// gets 19.75 cut to 19. Levels 0 and 21 lie outside a curve of 20 elements and go to the model.
TEST_F(FormulaManagerTest, GoalCurveAnswersByLevelAndTheModelOutside) {
    PutCurve("easy", "gold_goal", 20);
    PutCurve("hard", "upgrade_goal", 20);
    PutCurve("veryhard", "exp_goal", 20);
    LoadCurves();
    // The turn does not choose the goal; 37 is set so that it can be recognised in the
    // out-of-range message checked below.
    TurnManager::Instance().SetTurnCount(37);
    FormulaManager& f = formulas();
    struct Case {
        const char* name;
        double actual;
        double expected;
    };
    // Goals are doubles, and only curve answers lose their fraction. The model keeps it: gold at
    // level 0 is exp(0) * 15 = 15, and at level 21 it is about 122.49.
    const Case cases[] = {
        {"gold level 1", f.GetNextGoldGoal(1, 0), 0},
        {"gold level 20", f.GetNextGoldGoal(20, 0), 19},
        {"gold level 21", f.GetNextGoldGoal(21, 0), std::exp(21 * 0.1) * 15},
        {"gold level 0", f.GetNextGoldGoal(0, 0), std::exp(0 * 0.1) * 15},
        {"upgrade level 20", f.GetNextUpgradeGoal(20, 2), 19},
        {"upgrade level 21", f.GetNextUpgradeGoal(21, 2), std::exp(21 * 0.11) * 25.78},
        {"experience level 20", f.GetNextExpGoal(20, 3), 19},
        {"experience level 21", f.GetNextExpGoal(21, 3), std::exp(21 * 0.09) * 45},
        {"experience level 0", f.GetNextExpGoal(0, 3), std::exp(0 * 0.09) * 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is exact, so the expected expressions must keep the same order of
        // operations as the model; a regrouped product could differ in the last bit.
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_TRUE(Logged(LogLevel::Debug, "<color=yellow>GetNextGoldGoal: 20, 0, 19.75</color>"));
    // The message joins the turn count, the level asked for and the length of the curve.
    EXPECT_TRUE(Logged(LogLevel::Debug, "범위를 벗어났습니다.: turn count: 37, level: 21, list: 20"));
    EXPECT_TRUE(Logged(LogLevel::Debug, "레벨 값이 유효하지 않아서 공식으로 계산합니다: 21"));
}

TEST_F(FormulaManagerTest, WithoutAGoldCurveTheHeroKeepsTheWholePart) {
    LoadCurves();
    // exp(1) * 15 is about 40.77. The formula returns it with its fraction, as the last check
    // shows, and the cast to int leaves 40.
    EXPECT_EQ(int(formulas().GetNextGoldGoal(10, 0)), 40);
    EXPECT_EQ(int(formulas().GetNextGoldGoal(10, 1)), 64);
    EXPECT_EQ(formulas().GetNextGoldGoal(10, 0), std::exp(10 * 0.1) * 15);
}

TEST_F(FormulaManagerTest, AnUnknownDifficultyAnswersZeroEverywhere) {
    PutCurve("easy", "enemy_armor", 10);
    LoadCurves();
    FormulaManager& f = formulas();
    // The common signature lets formulas returning int and those returning double share one table.
    // Turn or level 3 would lie inside a curve of ten elements, so only the difficulty can make
    // the answer 0.
    const std::function<double(int)> operations[] = {
        [&](int d) { return f.EnemyDamageFormula(3, d); },
        [&](int d) { return f.EnemyArmorFormula(3, d); },
        [&](int d) { return f.EnemyHealthFormula(3, d); },
        [&](int d) { return f.EnemyArmorDurabilityFormula(3, d); },
        [&](int d) { return f.EnemyArmorPiercingFormula(3, d); },
        [&](int d) { return f.SpecialEnemyDamageFormula(3, d); },
        [&](int d) { return f.SpecialEnemyArmorFormula(3, d); },
        [&](int d) { return f.SpecialEnemyHealthFormula(3, d); },
        [&](int d) { return f.SpecialEnemyArmorDurabilityFormula(3, d); },
        [&](int d) { return f.SpecialEnemyArmorPiercingFormula(3, d); },
        [&](int d) { return f.EnemyArmorIgnoreChanceFormula(3, d); },
        [&](int d) { return f.EnemyArmorIgnoreRateFormula(3, d); },
        [&](int d) { return f.SpecialEnemyArmorIgnoreChanceFormula(3, d); },
        [&](int d) { return f.SpecialEnemyArmorIgnoreRateFormula(3, d); },
        [&](int d) { return f.GetNextGoldGoal(3, d); },
        [&](int d) { return f.GetNextUpgradeGoal(3, d); },
        [&](int d) { return f.GetNextExpGoal(3, d); },
    };
    // -1 and 4 are the nearest values on either side of the valid range 0 to 3; 100 lies far
    // outside.
    for (int diff : {-1, 4, 100}) {
        for (size_t i = 0; i < std::size(operations); ++i) {
            // The number is the position in the table above, counted from 0, since the lambdas
            // have no names to print.
            SCOPED_TRACE("operation " + std::to_string(i) + ", diff " + std::to_string(diff));
            EXPECT_EQ(operations[i](diff), 0);
        }
    }
    // An index outside the range appears as 'None' in the message, so the zero answer is also
    // reported as an error.
    EXPECT_TRUE(
        Logged(LogLevel::Error, "<color=red>Key 'enemy_armor' not found for difficulty 'None'.</color>"));
}

} // namespace
} // namespace morvane
