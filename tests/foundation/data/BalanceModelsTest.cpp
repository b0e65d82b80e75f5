#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "foundation/data/BalanceModels.h"

namespace morvane {
namespace {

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
        EXPECT_EQ(c.model(c.x), c.expected);
    }
}

TEST(BalanceModels, ValuesThatCallersTruncate) {
    EXPECT_NEAR(EasyRate(500), 9.82, 0.005);
    EXPECT_LT(EasySpecialRate(0), 0);
    EXPECT_NE(EasySpecialPiercing(150), -3); // 100 * 0.07 is 7.000000000000001
    EXPECT_EQ(std::trunc(EasyGold(10)), 40);
    EXPECT_EQ(std::trunc(NormalGold(10)), 64);
    EXPECT_GT(EasyDamage(176), 0);
    EXPECT_NEAR(Appearance(1000), 8.83, 0.005);
}

TEST(BalanceModels, AppearanceStaysBetweenSixAndNine) {
    for (double x : {0.5, 1.0, 2.0, 10.0, 100.0, 1000.0, 1e6, 1e12}) {
        SCOPED_TRACE(x);
        double v = Appearance(x);
        EXPECT_GE(v, 6);
        EXPECT_LE(v, 9);
    }
}

TEST(BalanceModels, SetStateReplacesTheDifficulty) {
    EnemyArmorModel model(std::make_unique<EasyEnemyArmorState>());
    EXPECT_EQ(model.CalculateArmor(150), 150 * 0.052 + 9.5297);
    model.SetState(std::make_unique<VeryHardEnemyArmorState>());
    EXPECT_EQ(model.CalculateArmor(150), 150 * 0.08 + 14);
}

} // namespace
} // namespace morvane
