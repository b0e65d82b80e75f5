#pragma once
#include "foundation/core/Slot.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "scenes/HomeDebugTools.h"

namespace morvane::platform {
class Object;
}

namespace morvane {

class UIDebugPopupAdmin;

// The home screen's administrator popup, installed for the home screen's admin button while it
// lives. Its close opens or closes the class editor set on the gate (uiDebugPopupModifyClass).
class HomeAdminGate : public platform::Component, public IHomeDebugTools {
public:
    platform::Handle<UIDebugPopupAdmin> uiDebugPopupAdmin;

    void Awake() override;
    void OnDestroy() override;
    void OpenAdmin() override;

private:
    Slot<IHomeDebugTools>::Token token;
};

// The gate under the home screen's canvas, closed and unchecked; none outside development
// builds (null then).
UIDebugPopupAdmin* BuildHomeAdminGate(platform::Object& canvas);

} // namespace morvane
