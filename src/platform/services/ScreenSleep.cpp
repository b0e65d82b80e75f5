/*
 * Holds one sleep setting for the process; the reset assigns over the live object, so references
 * to it stay valid.
 */
#include "platform/services/ScreenSleep.h"

#include "platform/ProcessInstance.h"

namespace morvane::platform {

ScreenSleep& ScreenSleep::Instance() {
    return ProcessInstance<ScreenSleep>::Get("ScreenSleep");
}

void ScreenSleep::ResetForTests() {
    if (ScreenSleep* live = ProcessInstance<ScreenSleep>::Peek())
        *live = ScreenSleep();
}

} // namespace morvane::platform
