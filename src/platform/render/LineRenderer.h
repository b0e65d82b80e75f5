#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector.h"
#include "platform/ui/Color.h"

namespace morvane::platform {

// The traced path: points in world space drawn as a line by the front end.
class LineRenderer : public Component {
public:
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Grows with points at the origin or cuts the end.
    void setPositionCount(int count);
    // Ignored outside 0..count-1.
    void setPosition(int index, const Vector3& p);
    Vector3 getPosition(int index) const;
    // Replaces every point; z is set to 0.
    void setPositions(const std::vector<Vector3>& points);
    const std::vector<Vector3>& positions() const { return points_; }

    bool loop = false;
    float startWidth = 0.2f;
    float endWidth = 0.1f;
    std::string material = "default";
    Color color = Color::white();

private:
    std::vector<Vector3> points_;
};

} // namespace morvane::platform
