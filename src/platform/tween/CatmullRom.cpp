/*
 * Evaluates a smooth curve through a list of points, either by segment and parameter or by share
 * of arc length. The constructor samples the segments once through onSegment and keeps the running
 * length at each sample. atLength searches that table, then turns the sample it hits back into a
 * segment and a parameter for onSegment.
 */
#include "platform/tween/CatmullRom.h"

#include <algorithm>
#include <cmath>

namespace morvane::platform {

namespace {

float catmull(float p0, float p1, float p2, float p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

float distance(const PathPoint& a, const PathPoint& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

CatmullRomPath::CatmullRomPath(std::vector<PathPoint> points) : points_(std::move(points)) {
    // The leading zero makes entry i the length up to sample i: three points give two segments and
    // 21 entries.
    cumulative_.push_back(0.0f);
    const int segments = static_cast<int>(points_.size()) - 1;
    for (int s = 0; s < segments; ++s) {
        PathPoint prev = onSegment(s, 0.0f);
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            PathPoint cur = onSegment(s, static_cast<float>(k) / kSamplesPerSegment);
            total_ += distance(prev, cur);
            cumulative_.push_back(total_);
            prev = cur;
        }
    }
}

PathPoint CatmullRomPath::onSegment(int segment, float u) const {
    const int n = static_cast<int>(points_.size());
    if (n == 0)
        return {};
    if (n == 1)
        return points_[0];
    // The upper bound n - 2 keeps points_[segment + 1] inside the list.
    segment = std::clamp(segment, 0, n - 2);
    // The end points are repeated as their own outer control points.
    const PathPoint& p0 = points_[std::max(segment - 1, 0)];
    const PathPoint& p1 = points_[segment];
    const PathPoint& p2 = points_[segment + 1];
    const PathPoint& p3 = points_[std::min(segment + 2, n - 1)];
    return {catmull(p0.x, p1.x, p2.x, p3.x, u), catmull(p0.y, p1.y, p2.y, p3.y, u),
            catmull(p0.z, p1.z, p2.z, p3.z, u)};
}

PathPoint CatmullRomPath::atLength(float fraction) const {
    const int n = static_cast<int>(points_.size());
    if (n == 0)
        return {};
    // Written as a negation so that a NaN fraction also answers the first point.
    if (n == 1 || !(fraction > 0.0f))
        return points_[0];
    if (fraction >= 1.0f || total_ <= 0.0f)
        return fraction >= 1.0f ? points_[n - 1] : points_[0];
    const float target = fraction * total_;
    // First sample whose cumulative length reaches the target.
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
    // At least 1, so that the entry before it exists.
    const int idx = std::max(1, static_cast<int>(it - cumulative_.begin()));
    const float before = cumulative_[idx - 1];
    const float span = cumulative_[idx] - before;
    const float within = span > 0.0f ? (target - before) / span : 0.0f;
    // Entry idx closes the interval that starts at sample idx - 1. With idx 14 and within 0.5,
    // that is segment 1, sample 3 and u = 0.35.
    const int segment = (idx - 1) / kSamplesPerSegment;
    const int sample = (idx - 1) % kSamplesPerSegment;
    const float u = (static_cast<float>(sample) + within) / kSamplesPerSegment;
    return onSegment(segment, u);
}

} // namespace morvane::platform
