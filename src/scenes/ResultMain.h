#pragma once
#include <memory>
#include <vector>

#include "foundation/app/ScreenControllers.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
} // namespace morvane::platform

namespace morvane {

class GameResultParam;
class SharingServiceManager;

// The screen after a run: who played, how far, with what, against whom, and the score; Scores
// goes on (once), Share shares a screenshot each time.
class ResultMain : public platform::Component, public IResultMain {
public:
    static constexpr const char* kObjectName = "ResultMain";
    static constexpr int kEnemyImages = 6;

    platform::Handle<platform::Button> btnScore, btnShare;
    platform::Handle<platform::Label> nicknameText, staticScoresText, staticShareText;
    platform::Handle<platform::Label> staticTopLevelText, staticTopRaceText, staticTopClassText,
        staticTopDifficultyText;
    platform::Handle<platform::Label> staticTurnText, staticLevelText, staticExperienceText, staticGoldText,
        staticUpgradePointText, staticItemsText, staticSkillsText, staticPerksText, staticFlawsText,
        staticScoreText;
    platform::Handle<platform::Label> turnCountText, gameLevelText, experienceText, goldText, upgradeText,
        scoreText, versionText;
    std::vector<platform::Handle<platform::Image>> itemImages, skillImages, perksImages, flawsImages,
        specialEnemyImages;
    platform::Handle<SharingServiceManager> sharingServiceManager;
    std::shared_ptr<GameResultParam> param;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(std::shared_ptr<GameResultParam> param) override;

    void OnBtnScoreEventHandler();
    void OnBtnShareEventHandler();

    // The three score parts as shown, in single precision: xp / 3, gp * 0.5 and up / 1.2,
    // rounded down (so 18 upgrade points show 14).
    static int ShownExperience(int xp);
    static int ShownGold(int gp);
    static int ShownUpgradePoints(int up);

private:
    uint64_t scoreListener = 0, shareListener = 0;
};

// Builds "ResultScene".
void BuildResultScene();

} // namespace morvane
