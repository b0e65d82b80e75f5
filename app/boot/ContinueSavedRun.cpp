#include "boot/ContinueSavedRun.h"

#include <cstdio>
#include <memory>

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/GameConstants.h"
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
            if (!hasSavedRun()) {
                object().destroy();
                sayThereIsNoRun();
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
    static bool hasSavedRun() {
        auto saved = std::make_shared<GameInfo>();
        return platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved) ==
                   platform::SavedFile::Read::Parsed &&
               saved->characterInfo && saved->dungeonInfo;
    }
    bool menuRequested = false;
    int menuSeen = 0;
};

} // namespace

void ContinueSavedRunAtTitle() {
    platform::Object& watcher = platform::Object::CreateWith<ContinueAtTitle>("ContinueSavedRun").object();
    watcher.dontDestroyOnLoad();
}

} // namespace morvane
