/*
 * Stores a line's points with bounds-checked access: a write outside the range is dropped and a
 * read there returns the origin.
 */
#include "platform/render/LineRenderer.h"

namespace morvane::platform {

void LineRenderer::setPositionCount(int count) {
    // A negative count becomes 0; cast straight to size_t it would be a huge size.
    points_.resize(count < 0 ? 0 : static_cast<size_t>(count));
}

void LineRenderer::setPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount())
        points_[index] = p;
}

Vector3 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[index] : Vector3{};
}

void LineRenderer::setPositions(const std::vector<Vector3>& points) {
    points_.clear();
    for (const Vector3& p : points)
        points_.push_back({p.x, p.y, 0.0f});
}

} // namespace morvane::platform
