#include "platform/services/ScreenSleep.h"

#include "platform/Singletons.h"

namespace morvane::platform {

ScreenSleep& ScreenSleep::Instance() {
    static ScreenSleep sleep;
    static bool registered = Singletons::Register("ScreenSleep", [] { sleep = ScreenSleep(); });
    (void)registered;
    return sleep;
}

} // namespace morvane::platform
