#pragma once
#include <optional>
#include <string>

#include "platform/Vector.h"

namespace morvane {

// The floating panel next to the finger while a trace is drawn: seven texts, each shown or
// hidden. The display places it 120 canvas units above the pointer's world point.
struct DamagePanel {
    struct Text {
        std::string text;
        bool visible = false;
    };
    bool visible = false;
    platform::Vector3 pointerWorld;
    Text damage, reflection, lifeLeech, flame, coin, shield, potion;
};

// The four expected gauges of the display as fractions of their goals (not capped), and the
// front health gauge that an acid potion lowers. A gauge the trace never wrote keeps its value.
struct ExpectedGauges {
    float gold = 0.0f;
    float health = 0.0f;
    float upgrade = 0.0f;
    float exp = 0.0f;
    std::optional<float> healthFront;
};

} // namespace morvane
