#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane::platform {
class LineRenderer;
}

namespace morvane {

// A quadratic Bezier drawing test: the control point `per` stands beside the point `mid` of
// the line from `start` to `end`; dragging `per` bends the drawn curve, which is set again
// every frame.
class Test : public platform::Component {
public:
    platform::ObjectHandle start, end, mid, per;
    float vectorLength = 1.0f;
    float ratio = 0.5f;
    int numSegments = 10;
    platform::Handle<platform::LineRenderer> lineRenderer;

    std::array<platform::Vector3, 3> curvePoints{};
    platform::Vector3 startPoint, endPoint, midPoint;

    void Start() override;
    void Update() override;

    static platform::Vector3 GetPointOnBezierCurve(const std::array<platform::Vector3, 3>& points, float t);

private:
    void DrawCurve();
};

} // namespace morvane
