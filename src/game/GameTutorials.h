#pragma once
#include <functional>
#include <string>

#include "enemies/EnemyTurnServices.h"
#include "game/GameLoopServices.h"
#include "game/TutorialBubble.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace morvane {

class BlockBehaviour;

// The first-time tutorials of the game screen. Each explanation fires at most once per saved
// game: its flag goes into GameInfo.dicTutorial before its bubble shows, so one that finds the
// bubble busy ("only when free") is lost for good. Most show only in tutorial runs; none fires
// in full-auto play, where nobody would close the bubble (and no flag is set there). While the
// bubble shows, input stays shut.
class GameTutorials : public platform::Component, public IGameTutorials, public IEnemyTurnTutorials {
public:
    static constexpr float kRaise = 0.25f; // a block's point sits this much above its centre

    void Awake() override;
    void OnDestroy() override;

    TutorialBubble* Bubble() const { return bubble.get(); }
    bool IsTutorialBubbleShown() const override;

    // Shows the bubble (only in a tutorial run): input locked, the bubble at the point with the
    // text on the left, the chained next tutorial (or none) for its closing.
    void ShowTutorial(const platform::Vector3& worldPosition, TutorialBubble::eMoveType moveType,
                      const std::string& message, std::function<void()> nextTutorialAction);
    platform::Co WaitForReposition(platform::Vector3 worldPosition);

    void CheckNewGameStartTutorial() override;
    void CheckFirstSkullAppear() override;
    void CheckFirstMatchSwordAndSkull() override;
    void CheckFirstDescBaseDamage();
    void CheckFirstDescWeaponDamage();
    void CheckFirstCollectBlocks() override;
    void CheckFirstGetGoldPoint() override;
    void CheckFirstGetUpgradePoint() override;
    void CheckFirstRepairArmor() override;
    void CheckFirstCollectXp() override;
    void CheckFirstMonstersAttackFor() override;
    void CheckFirstBrokenArmorPieces() override;
    void CheckFirstDecreaseHealth() override;
    void CheckFirstSpecialEnemy(int row, int col) override;
    void CheckFirstPumpkinAppear() override;

private:
    // Whether the tutorial may fire: not in full-auto play, only in a tutorial run when
    // `tutorialRunOnly`, and not fired before in this saved game.
    static bool Offered(const std::string& flagKey, bool tutorialRunOnly = true);
    // Sets the flag and answers the localised text.
    static std::string Fire(const std::string& flagKey, const std::string& textKey);
    // A fixed point of the display, shown with the common steps.
    void ShowAtPoint(const std::string& flagKey, const std::string& textKey, platform::Vector3 point,
                     std::function<void()> next = nullptr);
    // Shows the bubble without the tutorial-run test.
    void ShowBubble(const platform::Vector3& worldPosition, TutorialBubble::eMoveType moveType,
                    const std::string& message, std::function<void()> next);
    static platform::Vector3 Raised(const BlockBehaviour& block);
    // The side of a block's point: below row 2 the bubble opens downwards.
    static TutorialBubble::eMoveType SideOf(const BlockBehaviour& block);

    platform::Handle<TutorialBubble> bubble;
    platform::Routine repositionRoutine;
    Slot<IGameTutorials>::Token gameToken;
    Slot<IEnemyTurnTutorials>::Token enemyToken;
};

} // namespace morvane
