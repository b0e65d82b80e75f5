/*
 * Creates the title screen's two online components as children of its root and reports whether
 * either one is still busy.
 */
#include "online/TitleOnlineServices.h"

#include "online/LoginManager.h"
#include "online/UpdateManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace morvane {

UpdateManager& TitleOnlineServices::Add(platform::Object& titleRoot) {
    platform::Object::Create("LoginManager", &titleRoot).addComponent<LoginManager>();
    return platform::Object::Create("UpdateManager", &titleRoot).addComponent<UpdateManager>();
}

bool TitleOnlineServices::Pending() {
    platform::Runtime& runtime = platform::Runtime::Instance();
    const LoginManager* mirror = runtime.findObjectOfType<LoginManager>();
    const UpdateManager* check = runtime.findObjectOfType<UpdateManager>();
    // A component that is not found counts as finished, so the answer is false when neither
    // exists.
    return (mirror && !mirror->Finished()) || (check && check->Pending());
}

} // namespace morvane
