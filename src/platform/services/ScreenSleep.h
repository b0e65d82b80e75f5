#pragma once

namespace morvane::platform {

enum class SleepTimeout { SystemSetting, NeverSleep };

// Whether the screen may dim; the front end turns the screen saver off for NeverSleep.
class ScreenSleep {
public:
    static ScreenSleep& Instance();
    static void ResetForTests();
    void SetTimeout(SleepTimeout timeout) { timeout_ = timeout; }
    SleepTimeout Timeout() const { return timeout_; }

private:
    SleepTimeout timeout_ = SleepTimeout::SystemSetting;
};

} // namespace morvane::platform
