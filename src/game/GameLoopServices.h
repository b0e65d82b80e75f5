#pragma once
#include <string>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/Slot.h"
#include "game/MovePreview.h"
#include "platform/Vector.h"

namespace morvane {

class BlockBehaviour;

// The in-game display as the game screen's driver and the end of the move use it. The display
// installs it; every step does nothing while none is installed, so the turn cycle runs (and is
// tested) without a screen.
class IGameScreenHud {
public:
    virtual ~IGameScreenHud() = default;
    // The display's set-up on the screen's first frame, once the run's hero exists.
    virtual void Init() {}
    virtual void SetTurnStateText(const std::string& text) { (void)text; }
    virtual void SetTurnCountText(int turnCount) { (void)turnCount; }
    virtual void SetScoreText(int score) { (void)score; }
    virtual void SetNextSpecialAppearTurnText(const std::string& text) { (void)text; }
    // The waiting special enemy's portrait; an empty name hides it.
    virtual void ShowWaitingSpecialEnemyThumb(const std::string& spriteName) { (void)spriteName; }
    virtual void SetAverageDurabilityAndPiercingText(const std::string& text) { (void)text; }
    virtual void UpdateBottomUI() {}
    virtual void UpdateBaseDamageUI() {}
    virtual void UpdateWeaponDamageUI() {}
    virtual void UpdateArmorAndDefenseUI() {}
    virtual void UpdateHealthUI() {}
    virtual void HideDamagePreview() {}
    virtual void ClearExpectedGauges() {}
    // The trace's preview: the panel at the finger and the expected gauges.
    virtual void ShowDamagePanel(const DamagePanel& panel) { (void)panel; }
    virtual void ShowExpectedGauges(const ExpectedGauges& gauges) { (void)gauges; }
    // The long press: a special enemy's description over its block (the block's world
    // position, wherever the board's container stands), or the debug change popups.
    virtual void ShowSpecialDescription(int specialEnemyId, bool mortalEnemy,
                                        const platform::Vector3& worldPosition) {
        (void)specialEnemyId, (void)mortalEnemy, (void)worldPosition;
    }
    virtual void HideSpecialDescription() {}
    virtual void ShowDebugChangeToOtherPopup(BlockBehaviour& block) { (void)block; }
    virtual void ShowDebugChangeToSpecialPopup(BlockBehaviour& block) { (void)block; }
    virtual void ShowEscapeFromBeginner() {}
};

// The combat texts of the move and of the game screen's health events. The flying ones change
// health only when they land (and never once the run is over); the display's texts install
// it. Without them nothing shows and what would fly is delivered at once, so a run still
// plays without a screen.
class IMoveCombatTexts {
public:
    virtual ~IMoveCombatTexts() = default;
    // A Spiked enemy's reflection of `damage` from its canvas point: at least 1 health.
    virtual void ShowSpecialSpikyText(const platform::Vector3& start, int damage);
    // The burning blocks' damage from the last traced block: at least 1 health.
    virtual void ShowFlamingDamageText(const platform::Vector3& start, int damage);
    // The life leech's heal, from the damage panel's life-leech label.
    virtual void ShowLifeLeechText(int health);
    // Berserk's heal from the touch point (no text at full health).
    virtual void ShowBerserkText(const platform::Vector3& start, int health);
    // The spike text over a block that a spike hurt, and the bonus text over a block.
    virtual void ShowSpikeText(BlockBehaviour& block, int damage) {
        (void)block;
        (void)damage;
    }
    virtual void ShowBonusText(const BlockBehaviour& block) { (void)block; }
    // A "+n" (or "-n") health text over the health counter.
    virtual void ShowHealthText(int amount) { (void)amount; }
    // The health regeneration's text at the start of a turn.
    virtual void ShowRegenHpText(int amount) { (void)amount; }
    // The end of the move waits while a life-leech heal flies.
    virtual int LifeLeechTextsInFlight() const { return 0; }
};

// The three choice popups (item shop, level-up, upgrade).
class IGamePopups {
public:
    virtual ~IGamePopups() = default;
    virtual bool IsOpen(ePopupType type) const = 0;
    // Opens it (the popup stops game time while open and sends its CLOSED_ event on closing).
    virtual void Open(ePopupType type) = 0;
};

// The prompts over the board that are not queued popups: the beginner's escape prompt and the
// class unlock of a trophy. Nothing shows while none is installed.
class IGamePrompts {
public:
    virtual ~IGamePrompts() = default;
    virtual void ShowEscapeFromBeginner() {}
    // While a prompt is shown, the turn's opening of input leaves it shut (and full-auto play
    // waits): the prompt gives input back itself when it closes.
    virtual bool HoldsInput() const { return false; }
    // Full-auto play closes a shown class unlock as its close button would; false when none.
    virtual bool CloseClassUnlock() { return false; }
};

// The first-time tutorials the turn cycle offers; each does nothing by default. The end of the
// move waits while the bubble shows, and input stays shut under it.
class IGameTutorials {
public:
    virtual ~IGameTutorials() = default;
    virtual bool IsTutorialBubbleShown() const { return false; }
    virtual void CheckNewGameStartTutorial() {}
    virtual void CheckFirstSkullAppear() {}
    virtual void CheckFirstPumpkinAppear() {}
    virtual void CheckFirstSpecialEnemy(int row, int col) {
        (void)row;
        (void)col;
    }
    virtual void CheckFirstDecreaseHealth() {}
    // A trace that mixed a sword and a skull for the first time.
    virtual void CheckFirstMatchSwordAndSkull() {}
    // A resolved move whose blocks are all of one kind (the work list, still full).
    virtual void CheckFirstCollectBlocks() {}
    // Landings: a coin while the gold points are 0, a shield at full armour while the upgrade
    // points are 0, a shield below full armour, an experience mover.
    virtual void CheckFirstGetGoldPoint() {}
    virtual void CheckFirstGetUpgradePoint() {}
    virtual void CheckFirstRepairArmor() {}
    virtual void CheckFirstCollectXp() {}
};

// The slots the interface fills for the game loop; each installer keeps its token.
struct GameLoopServices {
    static Slot<IGameScreenHud>& Hud();
    static Slot<IGamePopups>& Popups();
    static Slot<IGameTutorials>& Tutorials();
    static Slot<IMoveCombatTexts>& Texts();
    // The installed texts, or ones that show nothing and deliver at once.
    static IMoveCombatTexts& TextsOrImmediate();
    static Slot<IGamePrompts>& Prompts();
};

} // namespace morvane
