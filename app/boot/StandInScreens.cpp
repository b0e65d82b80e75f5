/*
 * Starts a fixed new run and moves on to the story scene, or logs an error and stays put when the
 * run cannot be prepared.
 */
#include "boot/StandInScreens.h"

#include "boot/NewRun.h"
#include "foundation/app/SceneTransitionManager.h"

namespace morvane {

// param is tested for null for the log line and not used further.
void StandInHomeMain::Init(std::shared_ptr<HomeSceneParam> param) {
    Debug::Log(std::string("HomeMain.Init") + (param ? "" : " without a record"));
    if (!PrepareNewRun(eClassType::Adventurer, eDifficulty::Normal, std::nullopt, "Player")) {
        Debug::LogError("The new run could not be set up");
        return;
    }
    SceneTransitionManager::Instance().LoadScene("StoryScene", true, std::make_shared<GameSceneParam>(true),
                                                 true);
}

} // namespace morvane
