#pragma once
#include "platform/LayoutEpoch.h"
#include "platform/Vector.h"

namespace morvane::platform {

class Object;

// Position, rotation (Euler degrees, applied z, then x, then y) and scale of an object
// relative to its parent. Part of every object (`object.transform()`), not a component.
// World values are computed from the parent chain on request.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Object& object() const { return *owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p) { write(localPosition_, p); }
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s) { write(localScale_, s); }
    const Vector3& localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(const Vector3& e) { write(localEuler_, e); }

    // A transform the UI layout reads or writes (a rectangle's, a canvas's and its parents'):
    // its changes mark the layout for a new pass.
    void markReadByLayout() { readByLayout_ = true; }

    Vector3 position() const;
    void setPosition(const Vector3& world);
    void translate(const Vector3& delta) { setPosition(position() + delta); }
    // World rotation: the sum of the chain's Euler angles (exact for rotations about z,
    // which is all a 2D screen composes).
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& world);
    // Product of the chain's scales.
    Vector3 lossyScale() const;

    // This transform's local space to world space, and back.
    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    // Direction only (rotation, no scale or translation).
    Vector3 transformDirection(const Vector3& local) const;

    // Shorthands over the owner's hierarchy.
    Transform* parent() const;

    // Rotates v by Euler angles in degrees (z, then x, then y).
    static Vector3 Rotate(const Vector3& eulerDegrees, const Vector3& v);
    static Vector3 InverseRotate(const Vector3& eulerDegrees, const Vector3& v);

private:
    void write(Vector3& field, const Vector3& value) {
        if (readByLayout_ && !detail::sameBits(field, value))
            detail::layoutChanged();
        field = value;
    }

    Object* owner_;
    Vector3 localPosition_{};
    Vector3 localScale_ = Vector3::one();
    Vector3 localEuler_{};
    bool readByLayout_ = false;
};

} // namespace morvane::platform
