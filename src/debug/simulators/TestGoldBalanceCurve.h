#pragma once
#include "platform/Component.h"

namespace morvane {

// The designers' gold goal curve, logged for x = 1 to 300.
class TestGoldBalanceCurve : public platform::Component {
public:
    void Start() override;

    // e^(a c x) * baseValue + b.
    static double GetNextGoal(double baseValue, int x, double a, double b, double c);
    // The integer part of the curve at x, as it is logged.
    static int GoalAt(int x);
};

} // namespace morvane
