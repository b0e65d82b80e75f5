#pragma once
#include <optional>

#include "platform/Component.h"
#include "platform/LayoutEpoch.h"
#include "platform/Vector.h"
#include "platform/render/Screen.h"

namespace morvane::platform {

// An orthographic camera: it shows the world rectangle of half-height `orthographicSize`
// around its position, mapped onto its viewport rectangle (normalised screen units). Screen
// points have their origin at the bottom-left.
class Camera : public Component {
public:
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    const Rect& rect() const { return viewport_; }
    void setRect(const Rect& viewport) { viewport_ = viewport, detail::layoutChanged(); }
    // The viewport in screen pixels.
    Rect pixelRect() const;

    // World -> screen pixels (z: the distance in front of the camera), and back.
    Vector3 worldToScreenPoint(const Vector3& world) const;
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    Vector3 worldToViewportPoint(const Vector3& world) const;

    // The enabled camera on an active object tagged "MainCamera" (first created), or null.
    static Camera* main();
    // The first enabled camera on an active object of this layer ("UI"), or null.
    static Camera* firstOnLayer(const char* layer);
    // The camera of the active object with this tag ("UICamera"), or null.
    static Camera* withTag(const char* tag);

private:
    float orthographicSize_ = 5.0f;
    Rect viewport_{0, 0, 1, 1};
};

} // namespace morvane::platform
