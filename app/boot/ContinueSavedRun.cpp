#include "boot/ContinueSavedRun.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/GameConstants.h"
#include "foundation/game/SavedRunCheck.h"
#include "foundation/records/GameInfo.h"
#include "foundation/screen/SystemMessages.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SavedFile.h"
#include "platform/Scenes.h"
#include "platform/ui/Selectable.h"
#include "scenes/MenuMain.h"

namespace morvane {
namespace {

constexpr const char* kNoRun = "There is no saved run to continue";

void sayThereIsNoRun() {
    std::printf("%s\n", kNoRun);
    ShowToast(kNoRun);
}

// Waits, across the screen changes, for the title screen; with a saved run it opens the menu
// as a touch does and presses its Continue once the menu is up (the menu reads and repairs the
// saved game first). Without one the title stays.
class ContinueAtTitle : public platform::Component {
public:
    void Update() override {
        if (SceneTransitionManager::Instance().IsBusy())
            return;
        const std::string& screen = platform::SceneManager::Instance().activeSceneName();
        if (!menuRequested) {
            if (screen != "TitleScene")
                return;
            auto saved = std::make_shared<GameInfo>();
            if (platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved) !=
                    platform::SavedFile::Read::Parsed ||
                !saved->dungeonInfo) {
                object().destroy();
                sayThereIsNoRun();
                return;
            }
            // A run whose hero cannot play is kept aside and named; the title screen stays.
            if (std::optional<std::string> problem = SavedHeroProblem(*saved, false)) {
                object().destroy();
                const std::string aside = SetAsideUnplayableRun(*saved, *problem);
                std::printf("The saved run cannot be continued: %s%s\n", problem->c_str(),
                            aside.empty() ? "" : ("; it was kept aside as " + aside).c_str());
                return;
            }
            menuRequested = true;
            SceneTransitionManager::Instance().LoadScene("MenuScene", true, nullptr, true);
            return;
        }
        MenuMain* menu = MenuMain::Instance();
        // Its Start has set up the buttons: one frame after the screen came up.
        if (screen != "MenuScene" || !menu || !menuSeen++)
            return;
        object().destroy();
        const platform::Button* button = menu->btnContinue.get();
        if (button && button->interactable())
            menu->OnClickContinue();
        else
            sayThereIsNoRun();
    }

private:
    bool menuRequested = false;
    int menuSeen = 0;
};

} // namespace

void ContinueSavedRunAtTitle() {
    platform::Object& watcher = platform::Object::CreateWith<ContinueAtTitle>("ContinueSavedRun").object();
    watcher.dontDestroyOnLoad();
}

} // namespace morvane
