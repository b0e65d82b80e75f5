#pragma once
#include <memory>
#include <optional>
#include <string>

#include "foundation/app/SceneParams.h"
#include "foundation/app/ScreenTable.h"
#include "foundation/core/Slot.h"
#include "foundation/records/GameInfo.h"
#include "foundation/records/HighScoreInfo.h"
#include "platform/Component.h"

namespace morvane {

// The application object: lives from launch to exit. On waking it sets the runtime options;
// on starting it loads the tables, decides whether the player is new, brings older saved files
// up to the running version, loads the balance curves and opens the logo screen. Afterwards it
// hands every freshly loaded screen its parameter record (HandleSceneLoadComplete).
//
// Saved files are never silently lost: a player treated as new has game_info.json moved to
// "back/game_info_back_<yyyyMMdd_HHmmss>.json", and a saved file that cannot be read is
// renamed to "<file>.<yyyyMMdd_HHmmss>.damaged", reported, and treated as absent.
class App : public platform::Component {
public:
    static App* Instance;
    // The game's screens; the composition root installs them before it boots.
    static Slot<const IScreenTable>& Screens();

    int targetFrameRate = 60;
    // The screen Start opens; a development run may name a test screen instead of the logo.
    std::string firstScene = "LogoScene";
    bool isNewUser = false; // never cleared for the life of the process

    void Awake() override;
    void Start() override;

    void HandleSceneLoadComplete(const std::string& sceneName, SceneParameters param);

    void CheckAppVersion();
    void HandleExistingUser();
    void InitializeNewUser();
    void UpdateToLatestVersion(AppInfo& appInfo);
    void UpdateToLatestVersion(std::shared_ptr<GameInfo> gameInfo);
    void UpdateToLatestVersion(HighScoreInfo& highScoreInfo);
    void CreateNewAppInfoAndSaveFile();
    void SaveAppInfo(const AppInfo& appInfo);
    // The version text without its dots as a number (1.0.6 gives 106); 0 when it reads as none.
    static int ConvertVersionToInt(const std::string& version);
    void LoadDatas();

    void InitializeTitleScene();
    void InitializeMenuScene();
    void InitializeHomeScene(SceneParameters param);
    void InitializeStoryScene(SceneParameters param);
    void InitializeEditScene(SceneParameters param);
    void InitializeGameScene(SceneParameters param);
    void InitializeResultScene(SceneParameters param);
    void InitializeScoresScene();
    void InitializeGlobalRankScene();
    void InitializeGameLogScene(SceneParameters param);
    void InitializeBlockGuideScene();
};

} // namespace morvane
