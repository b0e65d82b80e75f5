/*
 * Holds the toast and dialog slots as function-local statics, made on first call, and looks the
 * toast up anew for each message, so a newly installed one is used at once.
 */
#include "foundation/screen/SystemMessages.h"

#include "foundation/core/Debug.h"

namespace morvane {

Slot<ISystemMessage>& SystemMessages::Toast() {
    static Slot<ISystemMessage> slot;
    return slot;
}

Slot<ISystemMessageDialog>& SystemMessages::Dialog() {
    static Slot<ISystemMessageDialog> slot;
    return slot;
}

void ShowToast(const std::string& text, float seconds) {
    if (ISystemMessage* toast = SystemMessages::Toast().Get())
        toast->Open(text, seconds);
    else
        Debug::Log(text);
}

} // namespace morvane
