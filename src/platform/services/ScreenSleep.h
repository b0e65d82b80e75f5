#pragma once

namespace morvane::platform {

enum class SleepTimeout { SystemSetting, NeverSleep };

// Whether the screen may dim; the front end turns the screen saver off for NeverSleep.
class ScreenSleep {
public:
    static ScreenSleep &Instance();
    void SetTimeout(SleepTimeout timeout) { timeout_ = timeout; }
    SleepTimeout Timeout() const { return timeout_; }

private:
    SleepTimeout timeout_ = SleepTimeout::SystemSetting;
};

// A quit request: the loop ends after the current frame.
class QuitRequest {
public:
    static QuitRequest &Instance();
    void Request() { requested_ = true; }
    bool Requested() const { return requested_; }

private:
    bool requested_ = false;
};

} // namespace morvane::platform
