#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyServices.h"
#include "enemies/EnemyTurnServices.h"
#include "foundation/game/GameServices.h"
#include "game/GameLoopServices.h"
#include "game/TutorialBubble.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Camera;
class Canvas;
class Image;
class Label;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

class Character;
class TrophyBlock;
class UIArmorController;
class UIBottomContainer;
class BubblePickerHelper;
class UIBubblePicker;
class UIDamage;
class UISpecialDescription;
class UIStats;
class UISkillSlotController;

// The game screen's heads-up display: the hero's values and gauges, the trace's expected
// gauges, score, kills, poison, turn, the waiting special enemies and the board frames. It
// holds no state of its own: every text is recomputed from the hero, the saved run and the
// score. It is what the game, the hero and the enemies reach through their display
// interfaces; it installs itself in their slots when it wakes and leaves them when it goes.
class UIGame : public platform::Component,
               public IGameScreenHud,
               public IGameHudService,
               public IEnemyTurnHud {
public:
    static constexpr const char* kObjectName = "UIGame";
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Label> textDiff, txtTurnState, txtTurnCount, tutorialText, txtDefense,
        txtBaseDamage, txtWeaponDamage, txtHealth, txtCoin, txtUpgradePoint, txtExpPoint, textScore,
        killedEnemyCountText, statusText, versionText, txtPoisonHealth, txtNextSpecialAppearTurn,
        txtAverageDurabilityAndPiercing, txtDistributionPivot;
    // The developers' read-out of the drawn block kinds, one label a kind.
    std::vector<platform::Handle<platform::Label>> txtBlockDistributions;
    platform::Handle<platform::Image> coinGauge, expectedCoinGauge, upgradeGauge, expectedupgradeGauge,
        expGauge, expectedExpGauge, uiHpGaugeFront, expectedHealthGauge, uiHpGaugeBack,
        imgWaitingSpecialEnemyThumb;
    platform::Handle<platform::Canvas> canvas;
    platform::ObjectHandle gridSpecialAppear, playerBoardFrame, enemyBoardFrame;
    // The template of one waiting-row icon.
    std::string uiSpecialAppearPrefab = "UISpecialAppear";
    // The looks of the health gauges: poisoned and normal.
    std::string matPoisonHealthGauge = "poison";
    std::string matDefaultGauge = "default";
    platform::Handle<UIDamage> uiDamage;
    platform::Handle<UISkillSlotController> uiSkillSlotController;
    platform::Handle<UIBottomContainer> uiBottomContainer;
    platform::Handle<UIArmorController> uiArmorController;
    platform::Handle<UIBubblePicker> uiBubblePicker;
    platform::Handle<UIBubblePicker> uiBubblePickerForTutorial;
    platform::Handle<BubblePickerHelper> bubblePickerHelper;
    platform::Handle<platform::Button> btnStats;
    platform::Handle<UIStats> uiStats;
    platform::Handle<UISpecialDescription> uISpecialDescription;
    // The display's own parts, found when it wakes (their builders run after the display's).
    platform::ObjectHandle uiDamageGo, uiSkillSlotControllerGo, uiBottomContainerGo, uiArmorControllerGo;
    // The enemies' attack caption, which the enemy turn shows.
    platform::ObjectHandle uiMonsterAttackForGo;
    // The trophy's class-unlock popup, when the screen has one.
    std::function<void()> showUnlockClassPopup;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The developers' read-out of the drawn block kinds, when it exists.
    void Update() override;

    // The hero of the run, or null before one exists.
    std::shared_ptr<Character> GetCharacter() const;

    // Set-up when the game screen starts.
    void Init() override;

    // Refreshes.
    void UpdateBaseDamageUI() override;
    void UpdateWeaponDamageUI() override;
    void UpdateArmorAndDefenseUI() override;
    void UpdateHealthUI() override;
    void UpdateCoinPointText();
    void UpdateCoinPointGauge();
    void UpdateUpgradePointText();
    void UpdateUpgradePointGauge();
    void UpdateExpPointText() override;
    void UpdatExpPointGauge() override;
    void UpdateKilledEnemyCountText() override;
    void UpdateAllButtonUI();
    void UpdateBottomUI() override;
    void UpdateTotalScoreText();

    void PoisonedHealth(bool addicted) override;
    void AddUISpecialAppear(int id);
    void RemoveSpecialAppear(int id);
    void ShowPlayerBoardFrame();
    void ShowEnemyBoardFrame();

    // IGameScreenHud
    void SetTurnStateText(const std::string& text) override;
    void SetTurnCountText(int turnCount) override;
    void SetScoreText(int score) override;
    void SetNextSpecialAppearTurnText(const std::string& text) override;
    void ShowWaitingSpecialEnemyThumb(const std::string& spriteName) override;
    void SetAverageDurabilityAndPiercingText(const std::string& text) override;
    void HideDamagePreview() override;
    void ClearExpectedGauges() override;
    void ShowDamagePanel(const DamagePanel& panel) override;
    void ShowExpectedGauges(const ExpectedGauges& gauges) override;
    void ShowSpecialDescription(int specialEnemyId, bool mortalEnemy,
                                const platform::Vector3& worldPosition) override;
    void HideSpecialDescription() override;
    // The developers' block-change popups, each behind its toggle.
    void ShowDebugChangeToOtherPopup(BlockBehaviour& block) override;
    void ShowDebugChangeToSpecialPopup(BlockBehaviour& block) override;

    // IGameHudService
    void ClearExpectedCoinGauge() override;
    void ClearExpectedUpgradeGauge() override;
    void ClearExpectedExpGauge() override;

    // The waiting enemy's portrait; false when the display no longer has the image.
    bool ShowWaitingThumb(const std::string& spriteName);
    void HideWaitingSpecialEnemyThumb();

private:
    // The enemies' view (its portrait call answers whether it showed, so it is not ours).
    class EnemyHud : public IEnemyHud {
    public:
        explicit EnemyHud(UIGame& display) : display(display) {}
        void AddUISpecialAppear(int id) override { display.AddUISpecialAppear(id); }
        bool ShowWaitingSpecialEnemyThumb(const std::string& spriteName) override {
            return display.ShowWaitingThumb(spriteName);
        }
        void HideWaitingSpecialEnemyThumb() override { display.HideWaitingSpecialEnemyThumb(); }

    private:
        UIGame& display;
    };

    // The tutorials' bubble as the game's tutorial rules draw it.
    class TutorialView : public ITutorialBubbleView {
    public:
        explicit TutorialView(UIGame& display) : display(display) {}
        void Init(platform::Handle<platform::Canvas> canvas,
                  platform::Handle<platform::Camera> camera) override;
        void ShowTutorial(const platform::Vector3& worldPosition, int moveType, int textSort,
                          const std::string& message) override;
        void FitTutorial() override;
        void RepositionTutorial(const platform::Vector3& worldPosition) override;
        void UpdateTutorialHole(float width, float height) override;
        void HideTutorial() override;

    private:
        UIGame& display;
    };

    void OnUpdateUpgradePointUI(short type);
    void OnUpdateCoinUI(short type);
    void OnUpdateExpUI(short type);
    void OnUpdateAllBottomUI(short type);
    void OnGetTrophy(short type, const TrophyBlock& trophy);
    void OnUpdateTotalScore(short type);

    Slot<IGameScreenHud>::Token screenHudToken;
    Slot<IGameHudService>::Token hudServiceToken;
    EnemyHud enemyHud{*this};
    Slot<IEnemyHud>::Token enemyHudToken;
    Slot<IEnemyTurnHud>::Token enemyTurnHudToken;
    TutorialView tutorialView{*this};
    Slot<ITutorialBubbleView>::Token tutorialViewToken;
};

} // namespace morvane
