#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane {

namespace platform {
class LineRenderer;
}

// Watches a drawn polyline and counts where it crosses itself (x and y only); each new
// crossing is logged at debug level.
class LineIntersection : public platform::Component {
public:
    platform::Handle<platform::LineRenderer> lineRenderer;
    int intersectionsCount = 0;
    std::vector<platform::Vector3> previousIntersections;

    void Update() override;
    // Every crossing of non-neighbouring segments of the polyline.
    static std::vector<platform::Vector3> FindIntersections(const std::vector<platform::Vector3>& points);
    // Where segments p1-q1 and p2-q2 meet, when they do.
    static bool Intersects(const platform::Vector3& p1, const platform::Vector3& q1,
                           const platform::Vector3& p2, const platform::Vector3& q2, platform::Vector3& at);
};

} // namespace morvane
