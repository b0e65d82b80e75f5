/*
 * Maps a tween's linear progress to its eased fraction, with both ends pinned to exactly 0 and 1.
 */
#include "platform/tween/Ease.h"

namespace morvane::platform {

float evaluateEase(Ease ease, float t) {
    if (!(t > 0.0f)) // NaN reads as the start
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at t = 0.5.
        if (t < 0.5f)
            return 2.0f * t * t;
        return -1.0f + (4.0f - 2.0f * t) * t;
    }
    return t;
}

} // namespace morvane::platform
