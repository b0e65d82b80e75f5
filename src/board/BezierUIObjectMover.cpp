/*
 * Flies an object along a quadratic curve: Move samples the curve into local points, works out the
 * duration and starts one tween for the scale and one for the path. While the path runs, the
 * distance left to the target sets the object's scale; when it ends, OnPathComplete calls the
 * listener and destroys the object. Move stores the target and the distance before it starts the
 * tweens, because the update callback reads them. The callbacks hold a handle, so they do nothing
 * once the mover is gone.
 */
#include "board/BezierUIObjectMover.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/tween/TweenTargets.h"

namespace morvane {

platform::Vector3 BezierUIObjectMover::CalculateBezierPoint(const platform::Vector2& p0,
                                                            const platform::Vector2& p1,
                                                            const platform::Vector2& p2, float t) {
    const float u = 1.0f - t;
    const float x = u * u * p0.x + 2.0f * u * t * p1.x + t * t * p2.x;
    const float y = u * u * p0.y + 2.0f * u * t * p1.y + t * t * p2.y;
    return {x, y, 0.0f};
}

// At speed 1.5 and 300 units, base is (600 - 300) * 1.5 = 450, modified is 675 and the flight
// lasts 0.44 seconds. Below about 253 units the 780 cap applies.
float BezierUIObjectMover::FlightDuration(float d, float flightSpeed) {
    const float base = (600.0f - std::min(d / 300.0f, 1.0f) * 300.0f) * flightSpeed;
    const float modified = std::clamp(flightSpeed * base, 550.0f, 780.0f);
    return std::max(d / modified, d / 780.0f);
}

void BezierUIObjectMover::Move(const platform::Vector2& startPoint, const platform::Vector2& controlPoint,
                               const platform::Vector2& endPoint) {
    std::vector<platform::Vector3> points;
    points.reserve(SEGMENTS);
    // Dividing by SEGMENTS - 1 gives the last sample t = 1, so the path ends exactly on endPoint.
    for (int i = 0; i < SEGMENTS; ++i)
        points.push_back(
            CalculateBezierPoint(startPoint, controlPoint, endPoint, float(i) / float(SEGMENTS - 1)));

    end = endPoint;
    distance = std::hypot(startPoint.x - endPoint.x, startPoint.y - endPoint.y);
    // These two repeat the arithmetic of FlightDuration to keep its steps in fields; change both
    // places together.
    baseSpeed = (600.0f - std::min(distance / 300.0f, 1.0f) * 300.0f) * speed;
    modifiedSpeed = std::clamp(speed * baseSpeed, 550.0f, 780.0f);
    duration = FlightDuration(distance, speed);

    platform::Object& o = object();
    o.transform().setLocalScale({1.7f, 1.7f, 1.7f});
    tweener = platform::tween::scale(o, 1.0f, 0.28f).ease(ease);
    platform::Handle<BezierUIObjectMover> self(this);
    pathTween = platform::tween::localPath(o, std::move(points), duration)
                    .ease(ease)
                    .onUpdate([self] {
                        BezierUIObjectMover* m = self.get();
                        if (!m)
                            return;
                        const platform::Vector3 p = m->object().transform().localPosition();
                        m->distanceRemaining = std::hypot(p.x - m->end.x, p.y - m->end.y);
                        // A flight that starts on its target has no ratio: it stays small.
                        const float ratio = m->distance > 0.0f ? m->distanceRemaining / m->distance : -1.0f;
                        // Shrinks from 1.6 at the full distance through 0.9 halfway to 0.2 on the
                        // target. The clamp holds 1.6 where the curve swings farther away than its
                        // start.
                        const float s = ratio < 0.0f ? 0.2f : 0.2f + 1.4f * std::clamp(ratio, 0.0f, 1.0f);
                        m->object().transform().setLocalScale({s, s, s});
                    })
                    .onComplete([self] {
                        if (BezierUIObjectMover* m = self.get())
                            m->OnPathComplete();
                    });
}

void BezierUIObjectMover::OnPathComplete() {
    if (isMoveComplete)
        return;
    Debug::Log("BezierUIObjectOber => 이동완료");
    // Set before the listener runs, so a call back into this method returns at the check above.
    isMoveComplete = true;
    Debug::Log(platform::format("onMoveComplete => {0}", onMoveComplete ? "set" : "none"));
    if (onMoveComplete)
        onMoveComplete();
    Destroy();
}

void BezierUIObjectMover::Destroy() {
    object().destroy();
}

} // namespace morvane
