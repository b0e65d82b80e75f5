/*
 * Converts points, directions, angles and scales between an object's local space and world space.
 * Nothing is cached: each world value is computed by recursing through parent() until an object
 * without a parent ends the chain. The setters turn a world value into a local one with the
 * parent's inverse and store it through write, which also reports layout changes.
 */
#include "platform/Transform.h"

#include <cmath>

#include "platform/Object.h"

namespace morvane::platform {
namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

struct Turn {
    double c, s;
    explicit Turn(float degrees) {
        if (degrees == 0.0f) {
            c = 1.0;
            s = 0.0;
        } else {
            c = std::cos(degrees * kDegToRad);
            s = std::sin(degrees * kDegToRad);
        }
    }
};

// An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
float safeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

} // namespace

Vector3 Transform::Rotate(const Vector3& e, const Vector3& v) {
    if (e.x == 0.0f && e.y == 0.0f && e.z == 0.0f)
        return v;
    // Works in double and narrows once at the end, so the three turns do not add up float
    // rounding.
    double x = v.x, y = v.y, z = v.z;
    Turn tz(e.z), tx(e.x), ty(e.y);
    double x1 = x * tz.c - y * tz.s, y1 = x * tz.s + y * tz.c, z1 = z;
    double y2 = y1 * tx.c - z1 * tx.s, z2 = y1 * tx.s + z1 * tx.c, x2 = x1;
    double x3 = x2 * ty.c + z2 * ty.s, z3 = -x2 * ty.s + z2 * ty.c, y3 = y2;
    return {float(x3), float(y3), float(z3)};
}

// Undoes Rotate by turning the opposite way in reverse order: y, then x, then z.
Vector3 Transform::InverseRotate(const Vector3& e, const Vector3& v) {
    if (e.x == 0.0f && e.y == 0.0f && e.z == 0.0f)
        return v;
    double x = v.x, y = v.y, z = v.z;
    Turn tz(e.z), tx(e.x), ty(e.y);
    double x1 = x * ty.c - z * ty.s, z1 = x * ty.s + z * ty.c, y1 = y;
    double y2 = y1 * tx.c + z1 * tx.s, z2 = -y1 * tx.s + z1 * tx.c, x2 = x1;
    double x3 = x2 * tz.c + y2 * tz.s, y3 = -x2 * tz.s + y2 * tz.c, z3 = z2;
    return {float(x3), float(y3), float(z3)};
}

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Scales, rotates, then translates: scale 2, 90 degrees about z and position (10, 0, 0) take (1,
// 0, 0) to about (10, 2, 0) in the parent's space.
Vector3 Transform::transformPoint(const Vector3& local) const {
    Vector3 inParent = localPosition_ + Rotate(localEuler_, Vector3::Scale(localScale_, local));
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    const Transform* p = parent();
    // The outermost parent must be undone first, hence the recursion before this object's own
    // steps.
    Vector3 q = p ? p->inverseTransformPoint(world) : world;
    q = InverseRotate(localEuler_, q - localPosition_);
    return {safeDivide(q.x, localScale_.x), safeDivide(q.y, localScale_.y), safeDivide(q.z, localScale_.z)};
}

Vector3 Transform::transformDirection(const Vector3& local) const {
    Vector3 d = Rotate(localEuler_, local);
    const Transform* p = parent();
    return p ? p->transformDirection(d) : d;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    // localPosition_ is already in the parent's space, so this object's own rotation and scale do
    // not apply.
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& world) {
    const Transform* p = parent();
    write(localPosition_, p ? p->inverseTransformPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
    const Transform* p = parent();
    // The sum is not wrapped: 270 under a parent at 180 reads 450.
    return p ? p->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::setEulerAngles(const Vector3& world) {
    const Transform* p = parent();
    write(localEuler_, p ? world - p->eulerAngles() : world);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

} // namespace morvane::platform
