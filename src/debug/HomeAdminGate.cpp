/*
 * Gives the home screen its way to the administrator popup, installed in a slot from Awake until
 * OnDestroy.
 */
#include "debug/HomeAdminGate.h"

#include "debug/UIDebugPopupAdmin.h"
#include "game/GameDebugHooks.h"
#include "platform/Object.h"

namespace morvane {

void HomeAdminGate::Awake() {
    token = IHomeDebugTools::Installed().Install(*this);
}

void HomeAdminGate::OnDestroy() {
    token.Reset();
}

void HomeAdminGate::OpenAdmin() {
    if (!GameDebugHooks::Available())
        return;
    uiDebugPopupAdmin.with([](UIDebugPopupAdmin& gate) {
        // An inactive or disabled gate ignores the request.
        if (gate.isActiveAndEnabled())
            gate.Open();
    });
}

UIDebugPopupAdmin* BuildHomeAdminGate(platform::Object& canvas) {
    if (!GameDebugHooks::Available())
        return nullptr;
    UIDebugPopupAdmin& gate = UIDebugPopupAdmin::Build(canvas);
    // The component sits on the popup's own object, so both are destroyed together.
    gate.object().addComponent<HomeAdminGate>().uiDebugPopupAdmin = gate.handle<UIDebugPopupAdmin>();
    return &gate;
}

} // namespace morvane
