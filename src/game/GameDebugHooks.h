#pragma once
#include <memory>
#include <vector>

#include "foundation/core/Slot.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
}

namespace morvane {

class BlockBehaviour;
class Character;
class Skill;

// The developers' popups the debug panel opens (the debug tools install them); each does
// nothing while none is installed.
class IGameDebugPopups {
public:
    virtual ~IGameDebugPopups() = default;
    virtual void OpenStats(Character& hero) { (void)hero; }
    virtual bool AdminActiveAndEnabled() const { return false; }
    virtual void OpenAdmin() {}
    virtual void OpenChangeHealthAndArmor() {}
    virtual void OpenChangeSpecialAppearanceCountdown() {}
    virtual void OpenMoveTurn() {}
    virtual void InitChangeWaitingSpecialEnemy() {}
    virtual void OpenChangeWaitingSpecialEnemy() {}
    // On the item shop's scroll cell.
    virtual void OpenChangeScroll() {}
    // The item shop's upgrade editor.
    virtual void OpenItemShopUpgradeEditor() {}
    virtual void OpenChangeSkill(const std::vector<std::shared_ptr<Skill>>& skills) { (void)skills; }
    // The block-change popups of a long press on the board.
    virtual void OpenChangeToOther(BlockBehaviour& block) { (void)block; }
    virtual void OpenChangeToSpecial(BlockBehaviour& block) { (void)block; }
};

// The game screen's debug panel: game speed, the three goals, the block-change toggles, the
// turn-move and board-teleport tools and the developers' popups. It exists only in development
// builds or with --dev, and every hook used marks the run (DungeonInfo.usedDebugHooks), which
// then never reaches the rank server or the leaderboards. Showing or hiding the panel changes
// nothing and marks nothing.
class GameDebugHooks : public platform::Component {
public:
    static constexpr float kSpeedStep = 0.1f;
    static constexpr float kMinSpeed = 0.1f;
    static constexpr float kMaxSpeed = 3.0f;

    static Slot<IGameDebugPopups>& Popups();
    // Makes the panel with its buttons; none outside development builds.
    static platform::Handle<GameDebugHooks> Build();
    // Whether the hooks exist in this process.
    static bool Available();
    // Marks the current run as one that used a developer tool (nothing between runs).
    static void MarkRun();

    platform::Handle<platform::Button> debugButton;
    platform::ObjectHandle debugCanvasGo; // the panel
    platform::Handle<platform::Button> btnDebugSpeedDown;
    platform::Handle<platform::Button> btnDebugSpeedReset;
    platform::Handle<platform::Button> btnDebugSpeedUp;
    platform::Handle<platform::Button> btnDebugFillGold;
    platform::Handle<platform::Button> btnDebugFillUpgrade;
    platform::Handle<platform::Button> btnDebugFillExp;
    platform::Handle<platform::Button> btnDebugStats;
    platform::Handle<platform::Button> btnDebugChangeBlockToggle;
    platform::ObjectHandle btnDebugChangeBlockToggleImages[2]; // on, off
    platform::Handle<platform::Button> btnDebugChangeNormalBlockToggle;
    platform::ObjectHandle arrDebugChangeNormalBlockToggleGos[2]; // on, off
    platform::Handle<platform::Button> btnDebugTurnMove;
    platform::Handle<platform::Button> btnDebugTeleport;
    platform::Handle<platform::Button> btnDebugAdmin;
    platform::Handle<platform::Button> btnDebugChangeWaitingSpecialEnemy;
    platform::Handle<platform::Button> btnDebugChangeAppearanceCountdown;
    platform::Handle<platform::Button> btnDebugChangeScroll;
    platform::Handle<platform::Button> btnDebugChangeSkill;

    // Wires the buttons in the panel's order; the game screen's Init calls it.
    void Wire(std::shared_ptr<Character> hero);

    void ToggleDebugPanel();
    void SpeedDown();
    void SpeedReset();
    void SpeedUp();
    void FillGold();
    void FillUpgrade();
    void FillExp();
    void OpenStats();
    void FlipChangeBlockToggle();
    void FlipChangeNormalBlockToggle();
    void UpdateDebugChangeBlockToggleUI();
    void UpdateDebugChangeNormalBlockToggleUI();
    // Only while no mover flies and no choice popup is open.
    void ShowUIPopupDebugTurnMove();
    void Teleport();
    void OpenAdmin();
    void OpenChangeWaitingSpecialEnemy();
    void OpenChangeAppearanceCountdown();
    void OpenDebugUIPopupChangeScroll();
    void OpenDebugUIPopupChangeSkill();
    // The long press of the health gauge: the health-and-armour editor.
    void LongPressUIHealthGauge();

private:
    // Whether a hook may act now; marks the run when it may.
    static bool Use();

    std::shared_ptr<Character> hero;
};

} // namespace morvane
