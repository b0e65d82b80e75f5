#include "boot/GameBoot.h"

#include "boot/GameScreens.h"
#include "foundation/app/App.h"
#include "online/GameServiceManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "ui/widgets/WidgetTemplates.h"

namespace morvane {

void BootGame() {
    RegisterGameScreens();
    RegisterUiWidgetComponents();
    platform::Object::CreateWith<App>("App");
    InstallOnlineServices();
}

void InstallGameBoot() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    platform::Runtime::OnBoot(BootGame);
}

} // namespace morvane
