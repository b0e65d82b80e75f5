#pragma once

namespace morvane::platform {

// The eases the game names; OutQuad is the default when a tween does not pick one.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// Eased fraction of t in [0, 1] (t is clamped).
float evaluateEase(Ease ease, float t);

// start + (end - start) * fraction, in single precision as the tweens write it.
inline float lerpUnclamped(float start, float end, float fraction) {
    return start + (end - start) * fraction;
}

} // namespace morvane::platform
