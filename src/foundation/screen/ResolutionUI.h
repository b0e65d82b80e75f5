#pragma once
#include "platform/Component.h"
#include "platform/render/Screen.h"

namespace morvane {

// Asks for a full-screen resolution of the target width and keeps the target aspect on the
// main camera by narrowing its viewport.
class ResolutionUI : public platform::Component {
public:
    int setWidth = 1080;
    int setHeight = 1920;
    float lastAspectRatio = 0.0f;

    void Awake() override;
    void LateUpdate() override;
    void SetResolution();

    // The main camera's viewport for a screen of width x height pixels.
    static platform::Rect ViewportFor(int screenWidth, int screenHeight, int targetWidth, int targetHeight);
    // The height asked for with the target width, keeping the screen's shape.
    static int RequestedHeight(int screenWidth, int screenHeight, int targetWidth);
};

} // namespace morvane
