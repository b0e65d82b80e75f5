/*
 * Finds the self-crossings of a polyline by testing pairs of its segments. Update does this each
 * time it runs, stores the count, logs the crossings that the previous run did not have, and keeps
 * the new list for the next comparison. Without a line renderer the last results stay.
 */
#include "foundation/screen/LineIntersection.h"

#include <algorithm>

#include "foundation/core/Debug.h"
#include "platform/Numbers.h"
#include "platform/render/LineRenderer.h"

namespace morvane {

using platform::Vector3;

bool LineIntersection::Intersects(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                                  Vector3& at) {
    // Each line is written as A*x + B*y = C and the pair is solved by determinants. For
    // (0,0)-(2,2) and (0,2)-(2,0), det is -8 and meet is (1,1).
    const float A1 = q1.y - p1.y, B1 = p1.x - q1.x, C1 = A1 * p1.x + B1 * p1.y;
    const float A2 = q2.y - p2.y, B2 = p2.x - q2.x, C2 = A2 * p2.x + B2 * p2.y;
    const float det = A1 * B2 - A2 * B1;
    if (det == 0.0f)
        return false; // parallel
    const Vector3 meet((B2 * C1 - B1 * C2) / det, (A1 * C2 - A2 * C1) / det, 0.0f);
    // meet lies on both infinite lines, so a bounding-box test tells whether it is on the
    // segments; end points count. The output is written only on success.
    auto within = [&](const Vector3& a, const Vector3& b) {
        return std::min(a.x, b.x) <= meet.x && meet.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= meet.y &&
               meet.y <= std::max(a.y, b.y);
    };
    if (!within(p1, q1) || !within(p2, q2))
        return false;
    at = meet;
    return true;
}

std::vector<Vector3> LineIntersection::FindIntersections(const std::vector<Vector3>& points) {
    std::vector<Vector3> found;
    if (points.size() <= 3)
        return found;
    // Segment j-1 to j starts at least two points after segment i, so the two share no point of
    // the list. Four points give one pair: 0-1 with 2-3.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        for (size_t j = i + 3; j < points.size(); ++j) {
            Vector3 at;
            if (Intersects(points[i], points[i + 1], points[j - 1], points[j], at))
                found.push_back(at);
        }
    return found;
}

void LineIntersection::Update() {
    platform::LineRenderer* line = lineRenderer.get();
    if (!line)
        return;
    std::vector<Vector3> current = FindIntersections(line->positions());
    intersectionsCount = int(current.size());
    for (const Vector3& p : current)
        if (std::find(previousIntersections.begin(), previousIntersections.end(), p) ==
            previousIntersections.end())
            Debug::Log("New intersection at: (" + platform::shortForm(p.x) + ", " + platform::shortForm(p.y) +
                       ", " + platform::shortForm(p.z) + ")");
    previousIntersections = std::move(current);
}

} // namespace morvane
