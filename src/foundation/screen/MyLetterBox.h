#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/render/Screen.h"

namespace morvane::platform {
class Camera;
}

namespace morvane {

// Keeps a fixed portrait aspect by narrowing the camera's viewport: bars left and right on a
// wider screen, top and bottom on a narrower one.
class MyLetterBox : public platform::Component {
public:
    platform::Handle<platform::Camera> cam;
    float fixedAspectRatio = 0.56f;
    float lastAspectRatio = 0.0f;

    void Awake() override;
    void LateUpdate() override;
    void UpdateCameraRect();

    // The viewport for a screen aspect (width / height) and a target aspect.
    static platform::Rect LetterboxRect(float screenAspect, float targetAspect);
};

} // namespace morvane
