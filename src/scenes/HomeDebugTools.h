#pragma once
#include "foundation/core/Slot.h"

namespace morvane {

// The home screen's administrator popup as its admin button opens it. The developers' tools
// install it in development builds; while none is installed the button does nothing.
class IHomeDebugTools {
public:
    virtual ~IHomeDebugTools() = default;
    virtual void OpenAdmin() = 0;

    static Slot<IHomeDebugTools>& Installed();
};

} // namespace morvane
