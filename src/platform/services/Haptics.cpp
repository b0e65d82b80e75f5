#include "platform/services/Haptics.h"

#include "platform/Singletons.h"
#include "platform/services/FrameStamp.h"

namespace morvane::platform {

Haptics& Haptics::Instance() {
    static Haptics haptics;
    static bool registered = Singletons::Register("Haptics", [] { haptics = Haptics(); });
    (void)registered;
    return haptics;
}

bool Haptics::tap(HapticKind kind) {
    if (!enabled_)
        return false;
    taps_.push_back({recordFrame(), kind});
    return true;
}

} // namespace morvane::platform
