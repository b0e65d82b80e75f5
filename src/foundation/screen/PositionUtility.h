#pragma once
#include "platform/Vector.h"

namespace morvane {

namespace platform {
class Camera;
class Canvas;
} // namespace platform

// Board (world) positions to positions on an interface canvas.
class PositionUtility {
public:
    // Projected to the screen by the main camera, then into the canvas rectangle's local
    // coordinates as seen through `camera` (the interface camera; null for an overlay canvas).
    static platform::Vector2 WorldToCanvasLocalPosition(const platform::Canvas& canvas,
                                                        const platform::Camera* camera,
                                                        const platform::Vector3& worldPosition);
    // The same, projected to the screen through `camera` as well.
    static platform::Vector2 WorldToCanvasAnchoredPosition(const platform::Canvas& canvas,
                                                           const platform::Camera* camera,
                                                           const platform::Vector3& worldPosition);
};

} // namespace morvane
