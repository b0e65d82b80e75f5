#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace morvane::platform {
class CanvasGroup;
class Label;
class RectTransform;
} // namespace morvane::platform

namespace morvane {

// Self-running motions that screens attach at design time. All run on game time, so they
// stand still while a popup holds the game speed at 0.

// Fades its label's group in and out for ever, holding each end for `visibleDuration`.
class BlinkTextSmooth : public platform::Component {
public:
    platform::Handle<platform::Label> textLabel;
    float blinkDuration = 1.0f;
    float visibleDuration = 1.0f;

    void Start() override;

private:
    platform::Co CoBlink();
    platform::Co CoFade(float target);
    platform::Handle<platform::CanvasGroup> group;
};

// Turns about its own z axis.
class UIRotate : public platform::Component {
public:
    float rotSpeed = 100.0f; // degrees per second

    void Update() override;
};

// Shakes sideways when triggered, then settles back where it was.
class UIShaker : public platform::Component {
public:
    platform::Handle<platform::RectTransform> uiTransform;
    float shakeDuration = 0.5f;
    float shakeAmount = 10.0f;
    float decreaseFactor = 1.0f;
    platform::Vector3 originalPos{};
    bool useShake = false;

    void Awake() override;
    void OnEnable() override;
    void TriggerShake();

private:
    platform::Co CoShake();
    platform::Routine shaking;
};

} // namespace morvane
