#include "boot/GameBoot.h"

#include "boot/GameScreens.h"
#include "foundation/app/App.h"
#include "online/GameServiceManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "ui/combat/CombatTexts.h"
#include "ui/system/UISystemMessage.h"
#include "ui/widgets/WidgetTemplates.h"

namespace morvane {

// The display's combat texts, for the whole process.
void InstallCombatTexts() {
    static CombatTexts texts;
    static CombatTexts::Installation installed = texts.Install();
}

void BootGame() {
    RegisterGameScreens();
    RegisterUiWidgetComponents();
    InstallCombatTexts();
    platform::Object::CreateWith<App>("App");
    // Before the first screen, so that its messages are shown too.
    BuildSystemMessages();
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
