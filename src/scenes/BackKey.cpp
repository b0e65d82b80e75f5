/*
 * Attaches an AndroidBackButtonHandler component to the screen root it is given.
 */
#include "scenes/BackKey.h"

#include "foundation/device/AndroidBackButtonHandler.h"
#include "platform/Object.h"

namespace morvane {

void AddBackKeyHandler(platform::Object& screenRoot) {
    screenRoot.addComponent<AndroidBackButtonHandler>();
}

} // namespace morvane
