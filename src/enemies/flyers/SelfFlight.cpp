/*
 * Moves an object along a bent path one frame at a time: Begin must run first, since Step reads
 * the start and control points it fixes.
 */
#include "enemies/flyers/SelfFlight.h"

#include <algorithm>

#include "enemies/flyers/TransformWithAnimCurve.h"
#include "platform/Transform.h"

namespace morvane {

void SelfFlight::Begin(platform::Transform& transform) {
    startPos = transform.localPosition();
    transform.setLocalPosition(startPos);
    controlPos = TransformWithAnimCurve::ControlPoint(startPos, endPos, 0.2f, length);
}

bool SelfFlight::Step(platform::Transform& transform, float dt) {
    t += speed * dt;
    // The arriving frame returns before placing anything, so the object keeps its last drawn spot.
    if (t > duration) {
        t = duration;
        return false;
    }
    transform.setLocalPosition(
        TransformWithAnimCurve::PointOnCurve(startPos, controlPos, endPos, curve0.evaluate(t)));
    // Halfway along a linear curve1 this gives 0.75.
    const float s = 1.0f - 0.5f * std::clamp(curve1.evaluate(t), 0.0f, 1.0f);
    transform.setLocalScale({s, s, s});
    return true;
}

} // namespace morvane
