#include "foundation/effects/CameraShaker.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"

namespace morvane {

void CameraShaker::Awake() {
    if (!camTransform.get())
        camTransform = object().handle();
}

void CameraShaker::OnEnable() {
    if (platform::Object* target = camTransform.get())
        originalPos = target->transform().localPosition();
}

// A shake cut short by disabling would leave the object displaced, and the next enable would
// take that displaced spot as the rest position.
void CameraShaker::OnDisable() {
    if (!shakeRoutine_.running())
        return;
    shakeRoutine_.stop();
    if (platform::Object* target = camTransform.get())
        target->transform().setLocalPosition(originalPos);
}

void CameraShaker::TriggerShake() {
    if (!useSkake)
        return;
    // A new shake replaces the one in progress, so the object never drifts from its rest.
    shakeRoutine_.stop();
    shakeRoutine_ = StartRoutine(Shake());
}

platform::Co CameraShaker::Shake() {
    float remaining = shakeDuration;
    while (remaining > 0) {
        if (platform::Object* target = camTransform.get()) {
            const platform::Vector3 offset = platform::Random::global().insideUnitSphere();
            target->transform().setLocalPosition(originalPos + offset * shakeAmount);
        }
        remaining -= platform::Time::deltaTime() * decreaseFactor;
        co_await platform::nextFrame();
    }
    if (platform::Object* target = camTransform.get())
        target->transform().setLocalPosition(originalPos);
}

} // namespace morvane
