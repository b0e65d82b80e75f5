#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace morvane {

// Shakes an object (its own transform unless another is set) around its rest position for a
// short time. The time runs on game time, so a shake pauses while the game speed is 0.
class CameraShaker : public platform::Component {
public:
    platform::ObjectHandle camTransform;
    float shakeDuration = 0.0f;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    platform::Vector3 originalPos;
    bool useSkake = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void TriggerShake();
    platform::Co Shake();
    bool IsShaking() const { return shakeRoutine_.running(); }

private:
    platform::Routine shakeRoutine_;
};

} // namespace morvane
