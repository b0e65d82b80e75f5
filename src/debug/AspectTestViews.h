#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/render/Screen.h"

namespace morvane::platform {
class Camera;
}

namespace morvane {

// Two ways of fitting a camera to a fixed portrait aspect, tried on test screens.

// Keeps the whole screen and grows the camera's half-height on a taller screen, so that the
// designed width always fits.
class TestExpandView : public platform::Component {
public:
    static constexpr float kHalfHeight = 5.0f;

    platform::Handle<platform::Camera> cam;
    float fixedAspectRatio = 0.5625f;

    void Start() override { AdjustCamera(); }
    void Update() override { AdjustCamera(); }
    void AdjustCamera();

    static float HalfHeight(float screenAspect, float fixedAspectRatio);
};

// Narrows the camera's viewport to the fixed aspect, with bars beside or above and below.
class TestLetterBox : public platform::Component {
public:
    platform::Handle<platform::Camera> cam;
    float fixedAspectRatio = 0.5625f;

    void Update() override;

    static platform::Rect Viewport(float screenAspect, float fixedAspectRatio);
};

// Turns an animation's completion into a callback: bound to the animator of its object.
class AnimationEventReciever : public platform::Component {
public:
    std::function<void()> onComplete;

    void Awake() override;
    void OnComplete();
};

// Logs what both views make of the current screen and of the two reference phones.
class AspectReport : public platform::Component {
public:
    void Start() override;
};

} // namespace morvane
