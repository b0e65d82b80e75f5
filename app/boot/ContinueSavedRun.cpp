#include "boot/ContinueSavedRun.h"

#include <cstdio>
#include <memory>

#include "foundation/app/SceneParams.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/GameConstants.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/GameInfo.h"
#include "foundation/screen/SystemMessages.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SavedFile.h"
#include "platform/Scenes.h"

namespace morvane {
namespace {

// Waits, across the screen changes, for the title screen; then continues the run once.
class ContinueAtTitle : public platform::Component {
public:
    void Update() override {
        if (platform::SceneManager::Instance().activeSceneName() != "TitleScene" ||
            SceneTransitionManager::Instance().IsBusy())
            return;
        object().destroy();
        auto saved = std::make_shared<GameInfo>();
        if (platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved) !=
                platform::SavedFile::Read::Parsed ||
            !saved->characterInfo || !saved->dungeonInfo) {
            std::printf("There is no saved run to continue\n");
            ShowToast("There is no saved run to continue");
            return;
        }
        GameManager::Instance().UpdateGameInfo(saved);
        SceneTransitionManager::Instance().LoadScene("GameScene", true,
                                                     std::make_shared<GameSceneParam>(false), true);
    }
};

} // namespace

void ContinueSavedRunAtTitle() {
    platform::Object& watcher = platform::Object::CreateWith<ContinueAtTitle>("ContinueSavedRun").object();
    watcher.dontDestroyOnLoad();
}

} // namespace morvane
