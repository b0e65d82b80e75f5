/*
 * Requests a resolution of the set width in the screen's own shape, then letterboxes the main
 * camera to the set aspect. It runs on Awake and again from LateUpdate when the aspect has
 * changed.
 */
#include "foundation/screen/ResolutionUI.h"

#include "foundation/screen/ScreenMath.h"
#include "platform/render/Camera.h"

namespace morvane {

void ResolutionUI::Awake() {
    SetResolution();
}

void ResolutionUI::LateUpdate() {
    const float aspect = CurrentScreenAspect();
    if (AspectApproximately(aspect, lastAspectRatio))
        return;
    SetResolution();
    lastAspectRatio = aspect;
}

int ResolutionUI::RequestedHeight(int screenWidth, int screenHeight, int targetWidth) {
    // The casts keep the fraction that integer division would drop; the result is truncated. A 720
    // x 1440 screen and a target width of 1080 give 2160.
    return int(float(screenHeight) / float(screenWidth) * float(targetWidth));
}

platform::Rect ResolutionUI::ViewportFor(int screenWidth, int screenHeight, int targetWidth,
                                         int targetHeight) {
    // For a 1080 x 2160 screen and a 1080 x 1920 target, b is 0.5625 and c is 0.5, so the height
    // is c / b = 0.889 with bars of about 0.056 above and below.
    const float b = float(targetWidth) / float(targetHeight);
    const float c = float(screenWidth) / float(screenHeight);
    if (b < c)
        return {(1 - b / c) / 2, 0, b / c, 1};
    return {0, (1 - c / b) / 2, 1, c / b};
}

void ResolutionUI::SetResolution() {
    // Read before asking: the answer describes the screen as it is now.
    const int w = platform::Screen::width();
    const int h = platform::Screen::height();
    // Both helpers divide by these sizes.
    if (w <= 0 || h <= 0)
        return;
    platform::Screen::Instance().RequestResolution(setWidth, RequestedHeight(w, h, setWidth), true);
    if (platform::Camera* camera = platform::Camera::main())
        camera->setRect(ViewportFor(w, h, setWidth, setHeight));
}

} // namespace morvane
