/*
 * Logs an exponential goal curve, one whole number per line.
 */
#include "debug/simulators/TestGoldBalanceCurve.h"

#include <cmath>
#include <string>

#include "foundation/core/Debug.h"
#include "platform/Numbers.h"

namespace morvane {

double TestGoldBalanceCurve::GetNextGoal(double baseValue, int x, double a, double b, double c) {
    return std::exp(a * c * double(x)) * baseValue + b;
}

int TestGoldBalanceCurve::GoalAt(int x) {
    // At x = 1 this is 11.447 * e^0.01 + 19, about 30.56, so the goal is 30.
    return platform::toInt32(std::trunc(GetNextGoal(11.447, x, 0.1, 19, 0.1)));
}

void TestGoldBalanceCurve::Start() {
    for (int x = 1; x <= 300; ++x)
        Debug::Log(std::to_string(GoalAt(x)));
}

} // namespace morvane
