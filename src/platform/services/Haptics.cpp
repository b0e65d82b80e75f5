/*
 * Stamps each accepted tap with the current frame and appends it to a list; a new or reset
 * instance drops taps until SetEnabled(true).
 */
#include "platform/services/Haptics.h"

#include "platform/ProcessInstance.h"
#include "platform/services/FrameStamp.h"

namespace morvane::platform {

Haptics& Haptics::Instance() {
    return ProcessInstance<Haptics>::Get("Haptics");
}

void Haptics::ResetForTests() {
    if (Haptics* live = ProcessInstance<Haptics>::Peek())
        *live = Haptics();
}

bool Haptics::tap(HapticKind kind) {
    if (!enabled_)
        return false;
    taps_.push_back({recordFrame(), kind});
    return true;
}

} // namespace morvane::platform
