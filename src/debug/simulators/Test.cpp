/*
 * Places helper points beside a line and draws a quadratic curve through a line renderer. Start
 * reads both end points once, positions mid and per from them and draws; Update then redraws from
 * the stored ends and the current position of per. Moving start or end after Start therefore
 * leaves the curve's ends where they were.
 */
#include "debug/simulators/Test.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/render/LineRenderer.h"

namespace morvane {
namespace {

platform::Vector3 positionOf(const platform::ObjectHandle& o) {
    const platform::Object* object = o.get();
    return object ? object->transform().position() : platform::Vector3{};
}

} // namespace

void Test::Start() {
    startPoint = positionOf(start);
    endPoint = positionOf(end);
    const float t = std::clamp(ratio, 0.0f, 1.0f);
    midPoint = startPoint + (endPoint - startPoint) * t;
    with(mid, [&](platform::Object& o) { o.transform().setPosition(midPoint); });
    // The direction turned a quarter turn in the xy plane: a line from (0, 0) to (4, 0) gives (0,
    // 4), normalised below to (0, 1).
    platform::Vector3 side{-(endPoint.y - startPoint.y), endPoint.x - startPoint.x, 0.0f};
    const float length = side.magnitude();
    // Ends that coincide in x and y give no direction, so the division is skipped.
    side = length > 1e-5f ? side / length : platform::Vector3{};
    with(per, [&](platform::Object& o) { o.transform().setPosition(midPoint + side * vectorLength); });
    with(lineRenderer, [](platform::LineRenderer& line) { line.startWidth = line.endWidth = 0.2f; });
    DrawCurve();
}

void Test::Update() {
    DrawCurve();
}

void Test::DrawCurve() {
    curvePoints = {startPoint, positionOf(per), endPoint};
    // At least one segment keeps the division below away from zero; ten segments need eleven
    // points.
    const int segments = std::max(1, numSegments);
    with(lineRenderer, [&](platform::LineRenderer& line) {
        line.setPositionCount(segments + 1);
        for (int i = 0; i <= segments; ++i)
            line.setPosition(i, GetPointOnBezierCurve(curvePoints, float(i) / float(segments)));
    });
}

platform::Vector3 Test::GetPointOnBezierCurve(const std::array<platform::Vector3, 3>& p, float t) {
    const float u = 1.0f - t;
    return p[0] * (u * u) + p[1] * (2.0f * u * t) + p[2] * (t * t);
}

} // namespace morvane
