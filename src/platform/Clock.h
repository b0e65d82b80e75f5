#pragma once

namespace morvane::platform {

class Clock {
public:
    // Called by the runtime at the start of every frame: the fake clock moves by the step.
    static void OnFrame(double unscaledDelta);
};

} // namespace morvane::platform
