/*
 * Finds the circle colliders under a world or screen point. The queries share hitsAt, which keeps
 * enabled circles that overlap the point, checks their depth if a camera is given, and sorts them;
 * single-result queries take the front. Positions and scales are read from the transforms at each
 * call.
 */
#include "platform/render/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/render/Camera.h"

namespace morvane::platform {

Vector2 CircleCollider::worldCenter() const {
    const Vector3 c = transform().transformPoint({offset.x, offset.y, 0});
    return {c.x, c.y};
}

float CircleCollider::worldRadius() const {
    const Vector3 s = transform().lossyScale();
    // The larger axis scale wins, so the shape stays a circle under uneven scaling, and fabs
    // ignores mirroring: radius 0.5 at scale (-2, 1) gives 1.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider::overlapPoint(const Vector2& world) const {
    const float r = worldRadius();
    // Both sides are squared to spare the root; a point exactly on the edge is a hit.
    return (world - worldCenter()).sqrMagnitude() <= r * r;
}

namespace {

std::vector<CircleCollider*> hitsAt(const Vector2& world, const Camera* camera) {
    std::vector<CircleCollider*> hits;
    for (CircleCollider* c : Runtime::Instance().findObjectsOfType<CircleCollider>()) {
        if (!c->enabled() || !c->overlapPoint(world))
            continue;
        if (camera) {
            // Measured along z, with both limits included: a collider behind the camera is
            // skipped.
            const float depth = c->transform().position().z - camera->transform().position().z;
            if (depth < 0 || depth > Physics2D::kRayLength)
                continue;
        }
        hits.push_back(c);
    }
    // Nearest centre first; among equals the later created (creation order is the list's).
    std::vector<size_t> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices instead of pointers because the index doubles as the creation rank for ties:
    // hits 0 and 2 at equal distance come out as 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const float da = (hits[a]->worldCenter() - world).sqrMagnitude();
        const float db = (hits[b]->worldCenter() - world).sqrMagnitude();
        if (da != db)
            return da < db;
        return a > b;
    });
    std::vector<CircleCollider*> out;
    for (size_t i : order)
        out.push_back(hits[i]);
    return out;
}

} // namespace

std::vector<CircleCollider*> Physics2D::OverlapPointAll(const Vector2& world) {
    return hitsAt(world, nullptr);
}

CircleCollider* Physics2D::OverlapPoint(const Vector2& world) {
    auto hits = hitsAt(world, nullptr);
    return hits.empty() ? nullptr : hits.front();
}

CircleCollider* Physics2D::RaycastFromScreen(const Camera& camera, const Vector2& screen) {
    // Depth 0 will do, since an orthographic view gives the same x and y at every depth.
    const Vector3 w = camera.screenToWorldPoint({screen.x, screen.y, 0});
    auto hits = hitsAt({w.x, w.y}, &camera);
    return hits.empty() ? nullptr : hits.front();
}

} // namespace morvane::platform
