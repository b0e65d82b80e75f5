/*
 * Converts between world, viewport and screen coordinates for an orthographic camera and looks
 * cameras up by tag or layer. The conversions start from pixelRect(), so they follow the current
 * screen size and viewport. They use the camera's position but not its rotation or scale.
 */
#include "platform/render/Camera.h"

#include "platform/Object.h"
#include "platform/Runtime.h"

namespace morvane::platform {

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
    const Rect px = pixelRect();
    const float halfH = orthographicSize_;
    const float halfW = px.height > 0 ? orthographicSize_ * px.width / px.height : 0.0f;
    const Vector3 cam = transform().position();
    // Offset over the full visible width, shifted so that the camera's own x gives 0.5. On 1080 x
    // 1920 with size 5, halfW is 2.8125, and a point that far to the right gives 1.
    const float vx = halfW > 0 ? (world.x - cam.x) / (2.0f * halfW) + 0.5f : 0.5f;
    const float vy = halfH > 0 ? (world.y - cam.y) / (2.0f * halfH) + 0.5f : 0.5f;
    return {vx, vy, world.z - cam.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    const Rect px = pixelRect();
    const Vector3 v = worldToViewportPoint(world);
    return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
    const Rect px = pixelRect();
    const Vector3 cam = transform().position();
    // Without a visible area there is no scale to invert, so x and y fall back to the camera's
    // position.
    if (px.width <= 0 || px.height <= 0)
        return {cam.x, cam.y, cam.z + screen.z};
    const float halfH = orthographicSize_;
    const float halfW = orthographicSize_ * px.width / px.height;
    const float vx = (screen.x - px.x) / px.width;
    const float vy = (screen.y - px.y) / px.height;
    // Undoes worldToScreenPoint. screen.z is a depth from the camera, so 0 gives a point in the
    // camera's own plane.
    return {cam.x + (vx - 0.5f) * 2.0f * halfW, cam.y + (vy - 0.5f) * 2.0f * halfH, cam.z + screen.z};
}

Camera* Camera::main() {
    return withTag("MainCamera");
}

Camera* Camera::withTag(const char* tag) {
    for (Camera* c : Runtime::Instance().findObjectsOfType<Camera>())
        if (c->enabled() && c->object().tag() == tag)
            return c;
    return nullptr;
}

Camera* Camera::firstOnLayer(const char* layer) {
    for (Camera* c : Runtime::Instance().findObjectsOfType<Camera>())
        if (c->enabled() && c->object().layer() == layer)
            return c;
    return nullptr;
}

} // namespace morvane::platform
