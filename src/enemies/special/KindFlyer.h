#pragma once
#include <string>

#include "platform/Vector.h"

namespace morvane {

class TransformWithAnimCurve;
class UISkull;

// What the special kinds send across the enemy display's canvas (at the root without one):
// the seeker's potions and the thief's coins fly on the one flyer, the Brute's skull is its own.
struct KindFlyer {
    // A flyer from the template of that name at `start` (canvas coordinates) towards `end`;
    // it flies once MoveToEnemy is called and removes itself on arrival.
    static TransformWithAnimCurve& Create(const std::string& templateName, const platform::Vector2& start,
                                          const platform::Vector3& end);
    // The Brute's skull ("UISkull") placed at `start`; it flies once initialised.
    static UISkull& CreateSkull(const platform::Vector2& start);
    // A board position on the enemy display's canvas; without a canvas the world's x and y.
    static platform::Vector2 CanvasPosition(const platform::Vector3& worldPosition);
};

} // namespace morvane
