/*
 * Computes an exponential damage curve for a named difficulty and logs it as one text. Start joins
 * the rows from Lines, which turns diff into a name and asks Damage for each sampled turn; Damage
 * evaluates the curve and narrows it to an int. The name links the enum to the curve table, so
 * DiffName and kCurves must spell it alike.
 */
#include "debug/simulators/TestEnemyDamage.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "foundation/core/Debug.h"
#include "platform/Text.h"

namespace morvane {
namespace {

struct Curve {
    std::string_view name;
    int step;
    double baseExponent, coefficient, exponentPerStep;
};

constexpr Curve kCurves[] = {
    {"Easy", 50, 0.02, 0.0003, 0.001},
    {"Normal", 40, 0.03, 0.0005, 0.002},
    {"Hard", 30, 0.04, 0.0007, 0.003},
    {"VeryHard", 20, 0.045, 0.001, 0.04},
};

} // namespace

const char* DiffName(TestEnemyDamage::Diff diff) {
    switch (diff) {
    case TestEnemyDamage::Diff::Easy:
        return "Easy";
    case TestEnemyDamage::Diff::Normal:
        return "Normal";
    case TestEnemyDamage::Diff::Hard:
        return "Hard";
    case TestEnemyDamage::Diff::VeryHard:
        return "VeryHard";
    }
    return "Easy";
}

double TestEnemyDamage::EnemyDamage::EnemyDamageFormulaWithDynamicExponential(int turn,
                                                                              std::string_view difficulty) {
    for (const Curve& c : kCurves) {
        if (c.name != difficulty)
            continue;
        const double t = turn;
        // Integer division raises the rate in steps: on Easy, turns 1 to 50 use 0.02 and turn 51
        // uses 0.021.
        const double exponent = c.exponentPerStep * double((turn - 1) / c.step) + c.baseExponent;
        return c.coefficient * std::exp(exponent * t) + 0.0117 * t + 3.486 + 1.74e-6 * t * t;
    }
    throw std::invalid_argument("Invalid difficulty level.");
}

int TestEnemyDamage::Damage(int turn, std::string_view difficulty) {
    const float value = float(EnemyDamage::EnemyDamageFormulaWithDynamicExponential(turn, difficulty));
    const double floored = std::floor(double(value));
    // NaN would fail both range tests below and reach the int conversion, which is undefined for
    // it.
    if (std::isnan(floored))
        return 0;
    // The limits are tested before the cast because converting an out-of-range value is undefined.
    // On VeryHard at turn 991 the power is 2.005 * 991, about 1987, so the exponential overflows
    // to infinity and ends here.
    if (floored >= double(INT_MAX))
        return INT_MAX;
    if (floored <= double(INT_MIN))
        return INT_MIN;
    return int(floored);
}

std::vector<std::string> TestEnemyDamage::Lines() const {
    const char* name = DiffName(diff);
    std::vector<std::string> lines;
    for (int turn = 1; turn <= 991; turn += 10)
        lines.push_back(platform::format("{0} , turn: {1}: Damage = {2}", name, turn, Damage(turn, name)));
    return lines;
}

void TestEnemyDamage::Start() {
    std::string text;
    for (const std::string& line : Lines())
        text += line + "\n";
    Debug::Log(text);
}

} // namespace morvane
