/*
 * Checks the difficulty formulas in three ways: chosen points against exact numbers, all 72 states
 * against shapes written out a second time, and the ranking of the difficulties through
 * FormulaManager. A model owns a state that holds one difficulty's formula; calling the model with
 * x returns that state's result, and SetState swaps the state. The tables hold functions from
 * double to double, so models with differently named methods run through one loop. The constants
 * here repeat those of the states, so a change of balance has to be made in both places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/data/BalanceModels.h"
#include "foundation/data/FormulaManager.h"

namespace morvane {
namespace {

// This and the helpers below build a new model for each call, so no state carries over between
// points, and they give the differently named methods one signature that fits the table of exact
// values.
double EasyChance(double x) {
    return EnemyArmorIgnoreChanceModel(std::make_unique<EasyEnemyArmorIgnoreChanceState>())
        .CalculateChance(x);
}
double EasyRate(double x) {
    return EnemyArmorIgnoreRateModel(std::make_unique<EasyEnemyArmorIgnoreRateState>()).CalculateRate(x);
}
double EasySpecialRate(double x) {
    return SpecialEnemyArmorIgnoreRateModel(std::make_unique<EasySpecialEnemyArmorIgnoreRateState>())
        .CalculateRate(x);
}
double EasySpecialChance(double x) {
    return SpecialEnemyArmorIgnoreChanceModel(std::make_unique<EasySpecialEnemyArmorIgnoreChanceState>())
        .CalculateChance(x);
}
double EasySpecialArmor(double x) {
    return SpecialEnemyArmorModel(std::make_unique<EasySpecialEnemyArmorState>()).CalculateArmor(x);
}
double EasySpecialPiercing(double x) {
    return SpecialEnemyArmorPiercingModel(std::make_unique<EasySpecialEnemyArmorPiercingState>())
        .CalculateArmorPiercing(x);
}
double EasyDamage(double x) {
    return EnemyDamageModel(std::make_unique<EasyEnemyDamageState>()).CalculateDamage(x);
}
double EasyGold(double x) {
    return GoldModel(std::make_unique<EasyGoldState>()).CalculateGold(x);
}
double NormalGold(double x) {
    return GoldModel(std::make_unique<NormalGoldState>()).CalculateGold(x);
}
// Uses the Hard state, but the choice does not affect the result: the table of all states expects
// the same appearance formula for the four difficulties.
double Appearance(double x) {
    return SpecialEnemyAppearanceModel(std::make_unique<HardSpecialEnemyAppearanceState>())
        .CalculateAppearance(x);
}

// Values the balance sheet states, compared exactly in double precision.
TEST(BalanceModels, ExactValuesAtTheStatedPoints) {
    struct Case {
        const char* name;
        std::function<double(double)> model;
        double x;
        double expected;
    };
    // Most rows sit on either side of a switch. The chance curve climbs towards 20 and gives about
    // 17.29 at 3999, then jumps to 35 at 4000. At 576 it gives about 4.997 and is lifted to 5; 577
    // would already pass 5 unaided. The special curves switch one step later: the rate at 4000 is
    // still about 38.37 and becomes 40 at 4001. Special armour moves in blocks of 100, so 99
    // counts as 0 and 150 as 100: 100 * 0.15 - 20 = -5.
    const Case cases[] = {
        {"chance below the cap", EasyChance, 3999, (1 - std::exp(3998 * -0.0005)) * 20},
        {"chance cap at 4000", EasyChance, 4000, 35},
        {"chance floor at 576", EasyChance, 576, 5},
        {"rate floor at 0", EasyRate, 0, 5},
        {"rate floor at 1", EasyRate, 1, 5},
        {"special rate below zero at 0", EasySpecialRate, 0, (1 - std::exp(0.0008)) * 40},
        {"special rate at 4000", EasySpecialRate, 4000, (1 - std::exp(3999 * -0.0008)) * 40},
        {"special rate cap above 4000", EasySpecialRate, 4001, 40},
        {"special chance at 4000 keeps its curve", EasySpecialChance, 4000,
         std::min(15.0, (1 - std::exp(3999 * -0.0008)) * 15)},
        {"special chance cap above 4000", EasySpecialChance, 4001, 15},
        {"special armour at 0", EasySpecialArmor, 0, -20},
        {"special armour at 99", EasySpecialArmor, 99, -20},
        {"special armour at 150", EasySpecialArmor, 150, -5},
        {"special armour at 1000", EasySpecialArmor, 1000, 130},
        {"special piercing at 150", EasySpecialPiercing, 150, -2.999999999999999},
        {"damage floor at 0", EasyDamage, 0, 0},
        {"damage floor at 175", EasyDamage, 175, 0},
        {"damage at 1000", EasyDamage, 1000, 1000 * 0.0141 - 2.4742},
        {"gold at level 10", EasyGold, 10, std::exp(10 * 0.1) * 15},
        {"normal gold at level 10", NormalGold, 10, std::exp(10 * 0.1123) * 20.909},
        {"appearance at 1", Appearance, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This comparison allows no rounding difference, so the expected expressions have to
        // multiply and add in the same order as the models. An algebraically equal rewrite may
        // differ in the last bit and fail.
        EXPECT_EQ(c.model(c.x), c.expected);
    }
}

TEST(BalanceModels, ValuesThatCallersTruncate) {
    EXPECT_NEAR(EasyRate(500), 9.82, 0.005);
    // The special rate has no floor: at 0 the exponent turns positive and the result is about
    // -0.032, which truncates to zero.
    EXPECT_LT(EasySpecialRate(0), 0);
    // Truncation turns this value into -2, where exact arithmetic would give -3. Reordering the
    // formula can therefore shift a whole point.
    EXPECT_NE(EasySpecialPiercing(150), -3); // 100 * 0.07 is 7.000000000000001
    // The full values are about 40.77 here and 64.28 for Normal; truncation drops the fraction and
    // does not round.
    EXPECT_EQ(std::trunc(EasyGold(10)), 40);
    EXPECT_EQ(std::trunc(NormalGold(10)), 64);
    // The damage line crosses zero between 175 and 176: 175 * 0.0141 - 2.4742 is about -0.007 and
    // is raised to 0, while 176 gives about 0.007.
    EXPECT_GT(EasyDamage(176), 0);
    EXPECT_NEAR(Appearance(1000), 8.83, 0.005);
}

TEST(BalanceModels, AppearanceStaysBetweenSixAndNine) {
    // The unlimited value is 6 + 4 * x^-0.05, which falls as x grows. It is above 9 up to about x
    // = 315, so the points up to 100 test the upper limit. Past that it sinks very slowly, to
    // about 8 at 1e6 and 7 at 1e12, and approaches 6 from above.
    for (double x : {0.5, 1.0, 2.0, 10.0, 100.0, 1000.0, 1e6, 1e12}) {
        SCOPED_TRACE(x);
        double v = Appearance(x);
        EXPECT_GE(v, 6);
        EXPECT_LE(v, 9);
    }
}

// Every one of the 72 states against its shape and constants, so a wrong constant in any
// difficulty shows. The shapes are written out here on their own.
namespace shape {
// The curve is scaled by 20 whatever the cap is, so it stays below 20 and the cap shows only from
// 4000 on. With the VeryHard floor of 20 the result is flat at 20 up to there, then 65.
double chance(double x, double k, double lo, double cap) {
    return x >= 4000 ? cap : std::max(lo, std::min(cap, (1 - std::exp((x - 1) * -k)) * 20));
}
// Here the curve is scaled by the cap itself and can't pass it, so only the floor needs a max.
// Easy reaches about 24.54 at 3999 and 25 at 4000.
double rate(double x, double k, double lo, double cap) {
    return x >= 4000 ? cap : std::max(lo, (1 - std::exp((x - 1) * -k)) * cap);
}
// At 0 the power vanishes and 15 is left, whatever p and k are.
double power(double x, double p, double k) {
    return std::pow(x, p) * k + 15;
}
// No limits at all: the result may be negative if c is, so the damage states use the variant
// below.
double linear(double x, double k, double c) {
    return x * k + c;
}
double linearAtLeastZero(double x, double k, double c) {
    return std::max(0.0, x * k + c);
}
// The factor a is the value at x = 0; each step of x multiplies it by e^k.
double exponential(double x, double k, double a) {
    return std::exp(x * k) * a;
}
// The result is flat inside each block of 100 and moves by 100 * k at its start: 199 counts as
// 100, 200 as 200. Dropping the floor would still agree at 0 and 1000, which is why points such as
// 150 are needed.
double stepped(double x, double k, double c) {
    return std::floor(x / 100) * 100 * k + c;
}
// Differs from chance in three ways: the curve is scaled by the cap, the floor is 10 for all
// difficulties, and the cap starts above 4000 and not at it. Easy gives about 8.25 at 999, which
// becomes 10.
double specialChance(double x, double k, double cap) {
    return x > 4000 ? cap : std::max(10.0, std::min(cap, (1 - std::exp((x - 1) * -k)) * cap));
}
// Has no floor, so x below 1 gives a small negative number. Adding one here would hide that and
// disagree with the states at 0.
double specialRate(double x, double k) {
    return x > 4000 ? 40 : (1 - std::exp((x - 1) * -k)) * 40;
}
// At x = 0 the negative power is infinite and the upper limit turns it into 9, so 0 can stay among
// the tested points. The order of min and max does not matter, as 6 is below 9.
double appearance(double x) {
    return std::min(std::max(6.0 + 0.04 * std::pow(x, -0.05) * 100, 6.0), 9.0);
}
} // namespace shape

// Ties each state to one shape and its own constants. A state that takes a neighbour's constant
// differs at some of the points, and the trace names the state and the x.
TEST(BalanceModels, EveryStateFollowsItsShapeAndConstants) {
    struct Case {
        const char* state;
        std::function<double(double)> model;
        std::function<double(double)> expected;
    };
// One row of the table: the state's name as text for the trace, a lambda that calls the model
// through Op, and a lambda around Expected. Expected is pasted in as an expression, so the x in
// each row is the parameter of that second lambda and is evaluated anew for each point. Neither
// lambda captures anything, so a row can use only x, constants and the shape functions.
#define STATE(Model, State, Op, Expected)                                                                    \
    Case {                                                                                                   \
#State,                                                                                              \
            [](double x) { return Model(std::make_unique<State>()).Op(x); },                                 \
                                                                          [](double x) { return Expected; }  \
    }
    using namespace shape;
    // Rows come in fours, Easy to VeryHard, for 18 models: 18 * 4 = 72. Going from one row to the
    // next within a four, only the constants change, and for appearance not even those.
    const Case cases[] = {
        STATE(EnemyArmorIgnoreChanceModel, EasyEnemyArmorIgnoreChanceState, CalculateChance,
              chance(x, 0.0005, 5, 35)),
        STATE(EnemyArmorIgnoreChanceModel, NormalEnemyArmorIgnoreChanceState, CalculateChance,
              chance(x, 0.001, 10, 45)),
        STATE(EnemyArmorIgnoreChanceModel, HardEnemyArmorIgnoreChanceState, CalculateChance,
              chance(x, 0.0015, 15, 55)),
        STATE(EnemyArmorIgnoreChanceModel, VeryHardEnemyArmorIgnoreChanceState, CalculateChance,
              chance(x, 0.002, 20, 65)),
        STATE(EnemyArmorIgnoreRateModel, EasyEnemyArmorIgnoreRateState, CalculateRate, rate(x, 0.001, 5, 25)),
        STATE(EnemyArmorIgnoreRateModel, NormalEnemyArmorIgnoreRateState, CalculateRate,
              rate(x, 0.002, 10, 30)),
        STATE(EnemyArmorIgnoreRateModel, HardEnemyArmorIgnoreRateState, CalculateRate,
              rate(x, 0.003, 15, 40)),
        STATE(EnemyArmorIgnoreRateModel, VeryHardEnemyArmorIgnoreRateState, CalculateRate,
              rate(x, 0.004, 25, 50)),
        STATE(EnemyArmorPiercingModel, EasyEnemyArmorPiercingState, CalculateArmorPiercing,
              power(x, 1.05, 0.025)),
        STATE(EnemyArmorPiercingModel, NormalEnemyArmorPiercingState, CalculateArmorPiercing,
              power(x, 1.1, 0.0225)),
        STATE(EnemyArmorPiercingModel, HardEnemyArmorPiercingState, CalculateArmorPiercing,
              power(x, 1.15, 0.01875)),
        STATE(EnemyArmorPiercingModel, VeryHardEnemyArmorPiercingState, CalculateArmorPiercing,
              power(x, 1.2, 0.0175)),
        STATE(EnemyArmorModel, EasyEnemyArmorState, CalculateArmor, linear(x, 0.052, 9.5297)),
        STATE(EnemyArmorModel, NormalEnemyArmorState, CalculateArmor, linear(x, 0.06, 10.5)),
        STATE(EnemyArmorModel, HardEnemyArmorState, CalculateArmor, linear(x, 0.07, 12)),
        STATE(EnemyArmorModel, VeryHardEnemyArmorState, CalculateArmor, linear(x, 0.08, 14)),
        STATE(EnemyDamageModel, EasyEnemyDamageState, CalculateDamage, linearAtLeastZero(x, 0.0141, -2.4742)),
        STATE(EnemyDamageModel, NormalEnemyDamageState, CalculateDamage, linearAtLeastZero(x, 0.015, -2.5)),
        STATE(EnemyDamageModel, HardEnemyDamageState, CalculateDamage, linearAtLeastZero(x, 0.016, -2.55)),
        STATE(EnemyDamageModel, VeryHardEnemyDamageState, CalculateDamage, linearAtLeastZero(x, 0.017, -2.6)),
        STATE(EnemyDurabilityModel, EasyEnemyDurabilityState, CalculateDurability, linear(x, 0.015, 56.269)),
        STATE(EnemyDurabilityModel, NormalEnemyDurabilityState, CalculateDurability,
              linear(x, 0.02393275, 56.269)),
        STATE(EnemyDurabilityModel, HardEnemyDurabilityState, CalculateDurability, linear(x, 0.025, 60)),
        STATE(EnemyDurabilityModel, VeryHardEnemyDurabilityState, CalculateDurability, linear(x, 0.03, 65)),
        STATE(EnemyHealthModel, EasyEnemyHealthState, CalculateHealth, linear(x, 0.06, 2.8097)),
        STATE(EnemyHealthModel, NormalEnemyHealthState, CalculateHealth, linear(x, 0.0977, 2.8097)),
        // Hard grows faster than Normal, so its skulls never have less health at any turn.
        STATE(EnemyHealthModel, HardEnemyHealthState, CalculateHealth, linear(x, 0.099, 3.5)),
        STATE(EnemyHealthModel, VeryHardEnemyHealthState, CalculateHealth, linear(x, 0.1, 4)),
        STATE(ExpModel, EasyExpState, CalculateExp, exponential(x, 0.07, 25)),
        STATE(ExpModel, NormalExpState, CalculateExp, exponential(x, 0.0808, 34.35)),
        STATE(ExpModel, HardExpState, CalculateExp, exponential(x, 0.085, 40)),
        STATE(ExpModel, VeryHardExpState, CalculateExp, exponential(x, 0.09, 45)),
        STATE(GoldModel, EasyGoldState, CalculateGold, exponential(x, 0.1, 15)),
        STATE(GoldModel, NormalGoldState, CalculateGold, exponential(x, 0.1123, 20.909)),
        STATE(GoldModel, HardGoldState, CalculateGold, exponential(x, 0.12, 25)),
        STATE(GoldModel, VeryHardGoldState, CalculateGold, exponential(x, 0.13, 30)),
        STATE(SpecialEnemyAppearanceModel, EasySpecialEnemyAppearanceState, CalculateAppearance,
              appearance(x)),
        STATE(SpecialEnemyAppearanceModel, NormalSpecialEnemyAppearanceState, CalculateAppearance,
              appearance(x)),
        STATE(SpecialEnemyAppearanceModel, HardSpecialEnemyAppearanceState, CalculateAppearance,
              appearance(x)),
        STATE(SpecialEnemyAppearanceModel, VeryHardSpecialEnemyAppearanceState, CalculateAppearance,
              appearance(x)),
        STATE(SpecialEnemyArmorIgnoreChanceModel, EasySpecialEnemyArmorIgnoreChanceState, CalculateChance,
              specialChance(x, 0.0008, 15)),
        STATE(SpecialEnemyArmorIgnoreChanceModel, NormalSpecialEnemyArmorIgnoreChanceState, CalculateChance,
              specialChance(x, 0.001, 20)),
        STATE(SpecialEnemyArmorIgnoreChanceModel, HardSpecialEnemyArmorIgnoreChanceState, CalculateChance,
              specialChance(x, 0.0012, 25)),
        STATE(SpecialEnemyArmorIgnoreChanceModel, VeryHardSpecialEnemyArmorIgnoreChanceState, CalculateChance,
              specialChance(x, 0.0015, 30)),
        STATE(SpecialEnemyArmorIgnoreRateModel, EasySpecialEnemyArmorIgnoreRateState, CalculateRate,
              specialRate(x, 0.0008)),
        STATE(SpecialEnemyArmorIgnoreRateModel, NormalSpecialEnemyArmorIgnoreRateState, CalculateRate,
              specialRate(x, 0.001)),
        STATE(SpecialEnemyArmorIgnoreRateModel, HardSpecialEnemyArmorIgnoreRateState, CalculateRate,
              specialRate(x, 0.0012)),
        STATE(SpecialEnemyArmorIgnoreRateModel, VeryHardSpecialEnemyArmorIgnoreRateState, CalculateRate,
              specialRate(x, 0.0015)),
        STATE(SpecialEnemyArmorPiercingModel, EasySpecialEnemyArmorPiercingState, CalculateArmorPiercing,
              stepped(x, 0.07, -10)),
        STATE(SpecialEnemyArmorPiercingModel, NormalSpecialEnemyArmorPiercingState, CalculateArmorPiercing,
              stepped(x, 0.0841, -4.0619)),
        STATE(SpecialEnemyArmorPiercingModel, HardSpecialEnemyArmorPiercingState, CalculateArmorPiercing,
              stepped(x, 0.09, -6)),
        STATE(SpecialEnemyArmorPiercingModel, VeryHardSpecialEnemyArmorPiercingState, CalculateArmorPiercing,
              stepped(x, 0.1, -8)),
        STATE(SpecialEnemyArmorModel, EasySpecialEnemyArmorState, CalculateArmor, stepped(x, 0.15, -20)),
        STATE(SpecialEnemyArmorModel, NormalSpecialEnemyArmorState, CalculateArmor,
              stepped(x, 0.1992, -33.488)),
        STATE(SpecialEnemyArmorModel, HardSpecialEnemyArmorState, CalculateArmor, stepped(x, 0.22, -35)),
        STATE(SpecialEnemyArmorModel, VeryHardSpecialEnemyArmorState, CalculateArmor, stepped(x, 0.25, -40)),
        STATE(SpecialEnemyDamageModel, EasySpecialEnemyDamageState, CalculateDamage, stepped(x, 0.018, -5)),
        STATE(SpecialEnemyDamageModel, NormalSpecialEnemyDamageState, CalculateDamage,
              stepped(x, 0.0246, -4.6992)),
        STATE(SpecialEnemyDamageModel, HardSpecialEnemyDamageState, CalculateDamage, stepped(x, 0.028, -6)),
        STATE(SpecialEnemyDamageModel, VeryHardSpecialEnemyDamageState, CalculateDamage,
              stepped(x, 0.032, -8)),
        STATE(SpecialEnemyDurabilityModel, EasySpecialEnemyDurabilityState, CalculateDurability,
              stepped(x, 0.015, 60)),
        STATE(SpecialEnemyDurabilityModel, NormalSpecialEnemyDurabilityState, CalculateDurability,
              stepped(x, 0.0247, 75.535)),
        STATE(SpecialEnemyDurabilityModel, HardSpecialEnemyDurabilityState, CalculateDurability,
              stepped(x, 0.03, 80)),
        STATE(SpecialEnemyDurabilityModel, VeryHardSpecialEnemyDurabilityState, CalculateDurability,
              stepped(x, 0.035, 90)),
        STATE(SpecialEnemyHealthModel, EasySpecialEnemyHealthState, CalculateHealth, stepped(x, 0.08, 60)),
        STATE(SpecialEnemyHealthModel, NormalSpecialEnemyHealthState, CalculateHealth,
              stepped(x, 0.1222, 84.464)),
        STATE(SpecialEnemyHealthModel, HardSpecialEnemyHealthState, CalculateHealth, stepped(x, 0.14, 90)),
        STATE(SpecialEnemyHealthModel, VeryHardSpecialEnemyHealthState, CalculateHealth,
              stepped(x, 0.16, 100)),
        STATE(UpgradeModel, EasyUpgradeState, CalculateUpgrade, exponential(x, 0.08, 25.78)),
        STATE(UpgradeModel, NormalUpgradeState, CalculateUpgrade, exponential(x, 0.1008, 25.78)),
        STATE(UpgradeModel, HardUpgradeState, CalculateUpgrade, exponential(x, 0.11, 25.78)),
        STATE(UpgradeModel, VeryHardUpgradeState, CalculateUpgrade, exponential(x, 0.12, 25.78)),
    };
#undef STATE
    // A new state needs a row above and a higher number here. The assertion stops the test before
    // the loop if a row was dropped.
    ASSERT_EQ(std::size(cases), 72u);
    // Points that reach both sides of every step, floor and cap; the goals read small x.
    for (const Case& c : cases)
        for (double x : {0.0, 1.0, 7.0, 150.0, 999.0, 3999.0, 4000.0, 4001.0, 5000.0}) {
            // The points 3999, 4000 and 4001 together tell a switch at 4000 from one just above
            // it: chance and rate have reached their caps at 4000, the special ones only at 4001.
            SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(x));
            // Allows a difference of four units in the last place, so the shapes may order their
            // arithmetic differently from the states, unlike in the exact table above.
            EXPECT_DOUBLE_EQ(c.model(x), c.expected(x));
        }
}

// Beyond the curves the models alone decide, so each harder difficulty's model is never
// easier than the one below it from the turn the curves end (1000; the goals' level 100, the
// appearance count 200) on: no less of anything, no more turns between special enemies.
TEST(BalanceModels, HarderDifficultiesAreNeverEasierBeyondTheCurves) {
    // One balance key with the range of x to walk, both ends included. harderIsLess marks a value
    // that has to fall, not rise, with the difficulty.
    struct Family {
        const char* key;
        int from;
        int to;
        bool harderIsLess;
    };
    // The start matters because the order does not hold everywhere. Special armour at 150 is -5
    // for Easy but 19.92 - 33.488 = -13.568 for Normal; by 1000 it is 130 against about 165.7. The
    // four ignore families are held to the order from 0 on. Anyone changing a slope or an offset
    // should check the start of the range as well as its end.
    const Family families[] = {
        {"enemy_armor", 1000, 5000, false},
        {"enemy_armor_piercing", 1000, 5000, false},
        {"enemy_damage", 1000, 5000, false},
        {"enemy_durability", 1000, 5000, false},
        {"enemy_health", 1000, 5000, false},
        {"special_enemy_armor", 1000, 5000, false},
        {"special_enemy_armor_piercing", 1000, 5000, false},
        {"special_enemy_damage", 1000, 5000, false},
        {"special_enemy_durability", 1000, 5000, false},
        {"special_enemy_health", 1000, 5000, false},
        {"enemy_armor_ignore_chance", 0, 5000, false},
        {"enemy_armor_ignore_rate", 0, 5000, false},
        {"special_enemy_armor_ignore_chance", 0, 5000, false},
        {"special_enemy_armor_ignore_rate", 0, 5000, false},
        {"exp_goal", 100, 400, false},
        {"gold_goal", 100, 400, false},
        {"upgrade_goal", 100, 400, false},
        {"special_enemy_appearance", 200, 5000, true},
    };
    // Only neighbours are compared, 0 with 1, 1 with 2 and 2 with 3; the order of the remaining
    // pairs follows from these.
    for (const Family& f : families)
        for (int diff = 1; diff <= 3; ++diff)
            for (int x = f.from; x <= f.to; ++x) {
                // Whole numbers, as every caller keeps them.
                const double easier = std::trunc(FormulaManager::ModelValue(f.key, diff - 1, x).value());
                const double harder = std::trunc(FormulaManager::ModelValue(f.key, diff, x).value());
                // Equal whole numbers pass, which the four identical appearance formulas rely on.
                // Truncation matters too: at 0 the special rate is about -0.032 for Easy and
                // -0.040 for Normal, so the raw values would count as a step down, while both
                // truncate to zero.
                if (f.harderIsLess ? harder > easier : harder < easier) {
                    ADD_FAILURE() << f.key << ": difficulty " << diff << " is easier than " << diff - 1
                                  << " at " << x << " (" << harder << " against " << easier << ")";
                    // Leaves only the loop over x: each pair reports its first bad point and not
                    // thousands of them, and the next pair is still checked.
                    break;
                }
            }
}

TEST(BalanceModels, SetStateReplacesTheDifficulty) {
    EnemyArmorModel model(std::make_unique<EasyEnemyArmorState>());
    EXPECT_EQ(model.CalculateArmor(150), 150 * 0.052 + 9.5297);
    // The same model object goes on with the new state: 150 gives 17.3297 before and 26 after, so
    // nothing of the Easy formula may remain.
    model.SetState(std::make_unique<VeryHardEnemyArmorState>());
    EXPECT_EQ(model.CalculateArmor(150), 150 * 0.08 + 14);
}

} // namespace
} // namespace morvane
