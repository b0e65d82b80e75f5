/*
 * Fits the camera's viewport to a fixed aspect, centred on the screen, and refits it when the
 * screen's aspect changes. Awake does not record the aspect, so the first LateUpdate normally fits
 * once more.
 */
#include "foundation/screen/MyLetterBox.h"

#include "foundation/screen/ScreenMath.h"
#include "platform/render/Camera.h"

namespace morvane {

void MyLetterBox::Awake() {
    UpdateCameraRect();
}

void MyLetterBox::LateUpdate() {
    const float aspect = CurrentScreenAspect();
    if (AspectApproximately(aspect, lastAspectRatio))
        return;
    UpdateCameraRect();
    lastAspectRatio = aspect;
}

void MyLetterBox::UpdateCameraRect() {
    if (platform::Camera* camera = cam.get())
        camera->setRect(LetterboxRect(CurrentScreenAspect(), fixedAspectRatio));
}

platform::Rect MyLetterBox::LetterboxRect(float screenAspect, float targetAspect) {
    if (AspectApproximately(screenAspect, targetAspect))
        return {0, 0, 1, 1};
    // Viewports are fractions of the screen. With a target of 0.56, a screen of 1.12 gives w = 0.5
    // and {0.25, 0, 0.5, 1}; a screen of 0.28 gives h = 0.5 and {0, 0.25, 1, 0.5}.
    if (targetAspect < screenAspect) {
        const float w = targetAspect / screenAspect;
        return {(1 - w) / 2, 0, w, 1};
    }
    const float h = screenAspect / targetAspect;
    return {0, (1 - h) / 2, 1, h};
}

} // namespace morvane
