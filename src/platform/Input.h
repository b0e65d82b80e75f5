#pragma once
#include <vector>

#include "platform/Vector.h"

namespace morvane::platform {

enum class KeyCode { Escape, BackQuote, P, R, S, Count }; // Count sizes the key table

// The primary pointer and the few keys the game reads. The front end or a test queues
// events; they are applied at the input step of the next frame, which sets the
// "this frame" flags.
class Input {
public:
    // Reads (as game code reads them).
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static bool GetMouseButton(int button = 0);
    static Vector3 mousePosition();
    static int touchCount();
    static bool GetKeyDown(KeyCode key);

    // Queue (front end and tests).
    static void QueuePointerDown(const Vector2& screen);
    static void QueuePointerMove(const Vector2& screen);
    static void QueuePointerUp(const Vector2& screen);
    static void QueueKeyDown(KeyCode key);

    // Called by the runtime at the input step.
    static void ApplyQueued();
    static void Reset();
};

} // namespace morvane::platform
