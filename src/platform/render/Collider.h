#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace morvane::platform {

class Camera;

// A circle for picking, centred on its object (plus an offset), scaled with it.
class CircleCollider : public Component {
public:
    float radius = 0.5f;
    Vector2 offset{};

    Vector2 worldCenter() const;
    float worldRadius() const;
    bool overlapPoint(const Vector2& world) const;
};

// Picking over the circle colliders of active objects; disabled colliders are never hit.
// With several hits the nearest centre wins, then the one created last.
class Physics2D {
public:
    static constexpr float kRayLength = 1000.0f;

    static CircleCollider* OverlapPoint(const Vector2& world);
    static std::vector<CircleCollider*> OverlapPointAll(const Vector2& world);
    // The ray from the camera through a screen point, `kRayLength` deep.
    static CircleCollider* RaycastFromScreen(const Camera& camera, const Vector2& screen);
};

} // namespace morvane::platform
