#pragma once
#include "platform/Vector.h"
#include "platform/render/AnimationCurve.h"

namespace morvane::platform {
class Transform;
}

namespace morvane {

// The path of what flies by itself to the health counter (the Brute's skull, the reflected
// and Berserk texts): from where its caller placed it along a curve bent 200 to the left, in
// 1 s of game time at speed 1, shrinking to half size.
struct SelfFlight {
    static inline const platform::Vector3 kHealthCounter{364.0f, -593.0f, 0.0f};

    platform::AnimationCurve curve0 = platform::AnimationCurve::Linear(0, 0, 1, 1);
    platform::AnimationCurve curve1 = platform::AnimationCurve::Linear(0, 0, 1, 1);
    float t = 0.0f;
    float length = 200.0f;
    float speed = 1.0f;
    float duration = 1.0f;
    platform::Vector3 startPos{};
    platform::Vector3 endPos = kHealthCounter;
    platform::Vector3 controlPos{};

    // Takes the start from where the object stands and puts it there.
    void Begin(platform::Transform& transform);
    // One frame of game time `dt`; false once it has arrived (t held at the duration).
    bool Step(platform::Transform& transform, float dt);
};

} // namespace morvane
