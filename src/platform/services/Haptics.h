#pragma once
#include <cstdint>
#include <vector>

namespace morvane::platform {

enum class HapticKind { Light, Medium };

struct HapticTap {
    int64_t frame = 0;
    HapticKind kind = HapticKind::Light;
};

// Taps are recorded while enabled and dropped while disabled; the desktop has no motor.
class Haptics {
public:
    static Haptics& Instance();
    static void ResetForTests();

    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    // True when the tap was taken (recorded); false while disabled.
    bool LightTap() { return tap(HapticKind::Light); }
    bool MediumTap() { return tap(HapticKind::Medium); }

    const std::vector<HapticTap>& Taps() const { return taps_; }

private:
    bool tap(HapticKind kind);
    bool enabled_ = false;
    std::vector<HapticTap> taps_;
};

} // namespace morvane::platform
