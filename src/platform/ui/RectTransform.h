#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/LayoutEpoch.h"
#include "platform/Vector.h"
#include "platform/render/Screen.h"

namespace morvane::platform {

class Camera;

// The layout rectangle of a UI object. The anchored position is the pivot's offset from the
// anchor reference point in the parent's rectangle; it is kept in the object's local position,
// so moving the transform and moving the anchored position are the same thing.
class RectTransform : public Component {
public:
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(const Vector2& p);
    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    // Changing anchors or pivot keeps the anchored position.
    void setAnchorMin(const Vector2& a);
    void setAnchorMax(const Vector2& a);
    void setAnchors(const Vector2& min, const Vector2& max);
    const Vector2& pivot() const { return pivot_; }
    void setPivot(const Vector2& p);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(const Vector2& s) {
        if (!detail::sameBits(sizeDelta_, s))
            detail::layoutChanged();
        sizeDelta_ = s;
    }
    // Sets the size along one axis whatever the anchors (the size delta absorbs the difference).
    void setSize(const Vector2& size);

    float width() const;
    float height() const;
    Vector2 size() const { return {width(), height()}; }
    // In local space, relative to the pivot (x, y is the bottom-left corner).
    Rect rect() const;

    // World corners: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    std::array<Vector3, 4> worldCorners() const;
    // Whether a screen point falls inside (the camera is the canvas's; null for an overlay).
    bool containsScreenPoint(const Vector2& screen, const Camera* camera = nullptr) const;

    // The parent's rectangle, or null at the top of a UI tree.
    RectTransform* parentRect() const;

    bool readByLayout() const override { return true; }

private:
    Vector2 anchorReference() const; // in the parent's local space

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

// Screen point -> local point in a layout rectangle. `camera` is the canvas's camera, null for
// an overlay canvas.
bool screenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                        const Camera* camera, Vector2& local);
// A world point (board) through the main camera to a local point of the rectangle.
bool worldToLocalPointInRectangle(const RectTransform& rect, const Vector3& world, const Camera& worldCamera,
                                  Vector2& local);

} // namespace morvane::platform
