/*
 * Turns a turn, level or appearance count x into a balance quantity by closed formulas. The
 * helpers at the top hold the shapes (saturating, power, linear, exponential, stepped), and a
 * macro makes each state's method a single call of one of them with that difficulty's constants,
 * so retuning means editing a row and reshaping means editing a helper shared by several
 * quantities. Nothing is stored between calls. The special enemy's appearance interval is the
 * exception: it is written out at the end and takes its constants from fields.
 */
#include "foundation/data/BalanceModels.h"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

// The shapes of the models. Every expression keeps the order in which the balance sheet
// writes it: the results are compared in double precision, so reassociation would show.
double Chance(double x, double k, double lo, double cap) {
    if (x >= 4000)
        return cap;
    // At x = 1 the exponent is 0, so e is 1, v is 0 and the answer is lo. Easy (k 0.0005) at x =
    // 1001 has e = 0.607 and v = 7.9.
    double e = std::exp((x - 1) * -k);
    double v = (1 - e) * 20;
    // The floor is applied last and therefore wins over the cap. The rise is scaled by 20, so with
    // a floor of 20 VeryHard answers exactly 20 for each x below 4000.
    return std::max(lo, std::min(cap, v));
}

// Unlike the chance, the rise is scaled by the cap itself and approaches it smoothly. Easy (k
// 0.001, cap 25) gives 15.8 at x = 1001, while its floor of 5 holds up to x = 224.
double Rate(double x, double k, double lo, double cap) {
    if (x >= 4000)
        return cap;
    return std::max(lo, (1 - std::exp((x - 1) * -k)) * cap);
}

// Starts from 15 at x = 0; Easy reaches about 50.3 at x = 1000. The exponents used are fractional,
// so a negative x would give NaN.
double Power(double x, double p, double k) {
    return std::pow(x, p) * k + 15;
}

double Linear(double x, double k, double c) {
    return x * k + c;
}

// The offsets in use are negative, so early turns would come out below zero without the floor:
// Easy damage is 0 up to x = 175 and 0.0074 at 176.
double LinearAtLeastZero(double x, double k, double c) {
    return std::max(0.0, x * k + c);
}

// The factor a is the value at x = 0, and k sets the growth: Easy experience starts at 25 and is
// about 26.8 at x = 1.
double Exponential(double x, double k, double a) {
    return std::exp(x * k) * a;
}

// Changes only every 100 turns.
double Stepped(double x, double k, double c) {
    // Easy special health (k 0.08, c 60) is 76 for x from 200 to 299 and 84 from 300. No floor is
    // applied here, so a negative c shows through: Easy special armour at x = 0 is -20.
    return std::floor(x / 100) * 100 * k + c;
}

// Special enemies switch to the cap only above 4000, regular ones at 4000.
double SpecialChance(double x, double k, double cap) {
    if (x > 4000)
        return cap;
    // The floor of 10 is the same on all difficulties. With Easy's cap of 15 it holds up to x =
    // 1374, and x = 2001 gives about 12.
    return std::max(10.0, std::min(cap, (1 - std::exp((x - 1) * -k)) * cap));
}

// All difficulties share the limit of 40 and differ only in how fast they near it. There is no
// floor: x = 1 gives 0, and Easy gives about 22 at x = 1001.
double SpecialRate(double x, double k) {
    if (x > 4000)
        return 40;
    return (1 - std::exp((x - 1) * -k)) * 40;
}

} // namespace

// Body is pasted in as an expression and must name its argument x, as the generated parameter
// does. Its commas don't split the macro's arguments because they stand inside the helper call's
// parentheses.
#define MORVANE_STATE(Class, Op, Body)                                                                       \
    double Class::Op(double x) const {                                                                       \
        return Body;                                                                                         \
    }

// The armour-ignoring rows have no curve among the balance keys, so the content check's comparison
// of difficulties doesn't reach them; their order from Easy to VeryHard has to be kept by hand.
MORVANE_STATE(EasyEnemyArmorIgnoreChanceState, CalculateChance, Chance(x, 0.0005, 5, 35))
MORVANE_STATE(NormalEnemyArmorIgnoreChanceState, CalculateChance, Chance(x, 0.001, 10, 45))
MORVANE_STATE(HardEnemyArmorIgnoreChanceState, CalculateChance, Chance(x, 0.0015, 15, 55))
MORVANE_STATE(VeryHardEnemyArmorIgnoreChanceState, CalculateChance, Chance(x, 0.002, 20, 65))

MORVANE_STATE(EasyEnemyArmorIgnoreRateState, CalculateRate, Rate(x, 0.001, 5, 25))
MORVANE_STATE(NormalEnemyArmorIgnoreRateState, CalculateRate, Rate(x, 0.002, 10, 30))
MORVANE_STATE(HardEnemyArmorIgnoreRateState, CalculateRate, Rate(x, 0.003, 15, 40))
MORVANE_STATE(VeryHardEnemyArmorIgnoreRateState, CalculateRate, Rate(x, 0.004, 25, 50))

MORVANE_STATE(EasyEnemyArmorPiercingState, CalculateArmorPiercing, Power(x, 1.05, 0.025))
MORVANE_STATE(NormalEnemyArmorPiercingState, CalculateArmorPiercing, Power(x, 1.1, 0.0225))
MORVANE_STATE(HardEnemyArmorPiercingState, CalculateArmorPiercing, Power(x, 1.15, 0.01875))
MORVANE_STATE(VeryHardEnemyArmorPiercingState, CalculateArmorPiercing, Power(x, 1.2, 0.0175))

MORVANE_STATE(EasyEnemyArmorState, CalculateArmor, Linear(x, 0.052, 9.5297))
MORVANE_STATE(NormalEnemyArmorState, CalculateArmor, Linear(x, 0.06, 10.5))
MORVANE_STATE(HardEnemyArmorState, CalculateArmor, Linear(x, 0.07, 12))
MORVANE_STATE(VeryHardEnemyArmorState, CalculateArmor, Linear(x, 0.08, 14))

MORVANE_STATE(EasyEnemyDamageState, CalculateDamage, LinearAtLeastZero(x, 0.0141, -2.4742))
MORVANE_STATE(NormalEnemyDamageState, CalculateDamage, LinearAtLeastZero(x, 0.015, -2.5))
MORVANE_STATE(HardEnemyDamageState, CalculateDamage, LinearAtLeastZero(x, 0.016, -2.55))
MORVANE_STATE(VeryHardEnemyDamageState, CalculateDamage, LinearAtLeastZero(x, 0.017, -2.6))

MORVANE_STATE(EasyEnemyDurabilityState, CalculateDurability, Linear(x, 0.015, 56.269))
MORVANE_STATE(NormalEnemyDurabilityState, CalculateDurability, Linear(x, 0.02393275, 56.269))
MORVANE_STATE(HardEnemyDurabilityState, CalculateDurability, Linear(x, 0.025, 60))
MORVANE_STATE(VeryHardEnemyDurabilityState, CalculateDurability, Linear(x, 0.03, 65))

MORVANE_STATE(EasyEnemyHealthState, CalculateHealth, Linear(x, 0.06, 2.8097))
MORVANE_STATE(NormalEnemyHealthState, CalculateHealth, Linear(x, 0.0977, 2.8097))
// 0.099, not 0.09: Hard skulls must never have less health than Normal ones at any turn.
MORVANE_STATE(HardEnemyHealthState, CalculateHealth, Linear(x, 0.099, 3.5))
MORVANE_STATE(VeryHardEnemyHealthState, CalculateHealth, Linear(x, 0.1, 4))

MORVANE_STATE(EasyExpState, CalculateExp, Exponential(x, 0.07, 25))
MORVANE_STATE(NormalExpState, CalculateExp, Exponential(x, 0.0808, 34.35))
MORVANE_STATE(HardExpState, CalculateExp, Exponential(x, 0.085, 40))
MORVANE_STATE(VeryHardExpState, CalculateExp, Exponential(x, 0.09, 45))

MORVANE_STATE(EasyGoldState, CalculateGold, Exponential(x, 0.1, 15))
MORVANE_STATE(NormalGoldState, CalculateGold, Exponential(x, 0.1123, 20.909))
MORVANE_STATE(HardGoldState, CalculateGold, Exponential(x, 0.12, 25))
MORVANE_STATE(VeryHardGoldState, CalculateGold, Exponential(x, 0.13, 30))

MORVANE_STATE(EasySpecialEnemyArmorIgnoreChanceState, CalculateChance, SpecialChance(x, 0.0008, 15))
MORVANE_STATE(NormalSpecialEnemyArmorIgnoreChanceState, CalculateChance, SpecialChance(x, 0.001, 20))
MORVANE_STATE(HardSpecialEnemyArmorIgnoreChanceState, CalculateChance, SpecialChance(x, 0.0012, 25))
MORVANE_STATE(VeryHardSpecialEnemyArmorIgnoreChanceState, CalculateChance, SpecialChance(x, 0.0015, 30))

MORVANE_STATE(EasySpecialEnemyArmorIgnoreRateState, CalculateRate, SpecialRate(x, 0.0008))
MORVANE_STATE(NormalSpecialEnemyArmorIgnoreRateState, CalculateRate, SpecialRate(x, 0.001))
MORVANE_STATE(HardSpecialEnemyArmorIgnoreRateState, CalculateRate, SpecialRate(x, 0.0012))
MORVANE_STATE(VeryHardSpecialEnemyArmorIgnoreRateState, CalculateRate, SpecialRate(x, 0.0015))

MORVANE_STATE(EasySpecialEnemyArmorPiercingState, CalculateArmorPiercing, Stepped(x, 0.07, -10))
MORVANE_STATE(NormalSpecialEnemyArmorPiercingState, CalculateArmorPiercing, Stepped(x, 0.0841, -4.0619))
MORVANE_STATE(HardSpecialEnemyArmorPiercingState, CalculateArmorPiercing, Stepped(x, 0.09, -6))
MORVANE_STATE(VeryHardSpecialEnemyArmorPiercingState, CalculateArmorPiercing, Stepped(x, 0.1, -8))

MORVANE_STATE(EasySpecialEnemyArmorState, CalculateArmor, Stepped(x, 0.15, -20))
MORVANE_STATE(NormalSpecialEnemyArmorState, CalculateArmor, Stepped(x, 0.1992, -33.488))
MORVANE_STATE(HardSpecialEnemyArmorState, CalculateArmor, Stepped(x, 0.22, -35))
MORVANE_STATE(VeryHardSpecialEnemyArmorState, CalculateArmor, Stepped(x, 0.25, -40))

MORVANE_STATE(EasySpecialEnemyDamageState, CalculateDamage, Stepped(x, 0.018, -5))
MORVANE_STATE(NormalSpecialEnemyDamageState, CalculateDamage, Stepped(x, 0.0246, -4.6992))
MORVANE_STATE(HardSpecialEnemyDamageState, CalculateDamage, Stepped(x, 0.028, -6))
MORVANE_STATE(VeryHardSpecialEnemyDamageState, CalculateDamage, Stepped(x, 0.032, -8))

MORVANE_STATE(EasySpecialEnemyDurabilityState, CalculateDurability, Stepped(x, 0.015, 60))
MORVANE_STATE(NormalSpecialEnemyDurabilityState, CalculateDurability, Stepped(x, 0.0247, 75.535))
MORVANE_STATE(HardSpecialEnemyDurabilityState, CalculateDurability, Stepped(x, 0.03, 80))
MORVANE_STATE(VeryHardSpecialEnemyDurabilityState, CalculateDurability, Stepped(x, 0.035, 90))

MORVANE_STATE(EasySpecialEnemyHealthState, CalculateHealth, Stepped(x, 0.08, 60))
MORVANE_STATE(NormalSpecialEnemyHealthState, CalculateHealth, Stepped(x, 0.1222, 84.464))
MORVANE_STATE(HardSpecialEnemyHealthState, CalculateHealth, Stepped(x, 0.14, 90))
MORVANE_STATE(VeryHardSpecialEnemyHealthState, CalculateHealth, Stepped(x, 0.16, 100))

MORVANE_STATE(EasyUpgradeState, CalculateUpgrade, Exponential(x, 0.08, 25.78))
MORVANE_STATE(NormalUpgradeState, CalculateUpgrade, Exponential(x, 0.1008, 25.78))
MORVANE_STATE(HardUpgradeState, CalculateUpgrade, Exponential(x, 0.11, 25.78))
MORVANE_STATE(VeryHardUpgradeState, CalculateUpgrade, Exponential(x, 0.12, 25.78))

#undef MORVANE_STATE

double SpecialEnemyAppearanceStateBase::CalculateAppearance(double x) const {
    // With the default fields this is 6 + 4 * x^-0.05, held within 6 to 9. The upper bound answers
    // up to x = 315; x = 1000 gives about 8.83. At x = 0 the power is infinite and the bound turns
    // it into 9.
    return std::min(std::max(baseValue + start * std::pow(x, exponent) * 100, 6.0), 9.0);
}

} // namespace morvane
