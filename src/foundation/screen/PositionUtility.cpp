/*
 * Turns a world position into a canvas position in two steps: a camera projects it to the screen,
 * then toCanvas maps that point into the canvas rectangle. The two public methods differ only in
 * the camera used for the first step. A missing camera or rectangle is logged and yields a default
 * vector, which callers cannot tell from a real result.
 */
#include "foundation/screen/PositionUtility.h"

#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace morvane {

namespace {
platform::Vector2 toCanvas(const platform::Canvas& canvas, const platform::Camera* camera,
                           const platform::Vector3& screen) {
    platform::Vector2 local;
    const auto* rect = canvas.object().getComponent<platform::RectTransform>();
    if (!rect) {
        Debug::LogError("PositionUtility: the canvas has no layout rectangle");
        return local;
    }
    platform::screenPointToLocalPointInRectangle(*rect, screen.xy(), camera, local);
    return local;
}
} // namespace

platform::Vector2 PositionUtility::WorldToCanvasLocalPosition(const platform::Canvas& canvas,
                                                              const platform::Camera* camera,
                                                              const platform::Vector3& worldPosition) {
    // The camera argument plays no part in this projection; it goes only to the canvas step.
    const platform::Camera* main = platform::Camera::main();
    if (!main) {
        Debug::LogError("PositionUtility: there is no main camera");
        return {};
    }
    return toCanvas(canvas, camera, main->worldToScreenPoint(worldPosition));
}

platform::Vector2 PositionUtility::WorldToCanvasAnchoredPosition(const platform::Canvas& canvas,
                                                                 const platform::Camera* camera,
                                                                 const platform::Vector3& worldPosition) {
    // The main camera stands in for the projection only. toCanvas still receives the original
    // null, which marks an overlay canvas.
    const platform::Camera* projector = camera ? camera : platform::Camera::main();
    if (!projector) {
        Debug::LogError("PositionUtility: there is no camera");
        return {};
    }
    return toCanvas(canvas, camera, projector->worldToScreenPoint(worldPosition));
}

} // namespace morvane
