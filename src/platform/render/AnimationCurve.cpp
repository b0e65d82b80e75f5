/*
 * Keeps keyframes sorted by time and interpolates between neighbours. The constructor sorts and
 * addKey inserts in place, so evaluate can find its segment by binary search.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>

namespace morvane::platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::addKey(const Keyframe& k) {
    // Lands after keys of the same time, as the stable sort in the constructor does.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    keys_.insert(at, k);
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty())
        return 0.0f;
    // Written as a negation so that a NaN time also returns here and never reaches the search.
    if (!(t > keys_.front().time))
        return keys_.front().value;
    if (t >= keys_.back().time)
        return keys_.back().value;
    // The clamps above leave t strictly between the first and last times, so next is never end()
    // and next - 1 is valid.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float time, const Keyframe& key) { return time < key.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0)
        return k1.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both inner tangents equal to the slope the cubic becomes a straight line: (0, 0) to (2,
    // 10) has slope 5 and gives 5 at t = 1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

} // namespace morvane::platform
