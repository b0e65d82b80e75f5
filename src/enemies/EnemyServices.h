#pragma once
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/Slot.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane {

namespace platform {
class Component;
}
class EnemyBlock;
class IEnemyHud;

// What the enemies ask of the hero of the run; the run's Character answers it unless a test
// installs another.
class IEnemyHero {
public:
    virtual ~IEnemyHero() = default;
    virtual bool HasFlask(eFlaskType type, eFlask flask) const = 0;
    virtual bool IsItemUpgraded(eUpgradeType upgrade) const = 0;
    virtual eRaceType GetRaceType() const = 0;
    virtual int GetArmorPiercing() const = 0;
    // The damage of the poison the hero's hits leave.
    virtual int GetPoisonFor3Turns() const = 0;
    virtual void UnSealSkillSlot() = 0;
};

// The on-screen block of one enemy, as its model drives it.
class IEnemyView {
public:
    virtual ~IEnemyView() = default;
    // The record's durability minus the hero's armour piercing, as the state setter left it.
    virtual float GetEffectiveArmorDurability() const = 0;
    virtual void UpdateStats() = 0;
    virtual void CreateFxFragments() = 0;
    // Stacks onto a debuff of the kind already held.
    virtual void AddDebuff(eDebuff debuff) = 0;
    virtual void SetOutlineMaterial() = 0;
    virtual void SetDefaultMaterial() = 0;
    // Regular skulls only: the immune flag and the look of the eye lights.
    virtual void SetActiveImmune(bool active) = 0;
};

// The board as the enemies need it; every query runs over the visible 6 x 6.
class IEnemyBoard {
public:
    virtual ~IEnemyBoard() = default;
    // Rare kinds included.
    virtual bool AnySpecialBlocksOnBoard(eEnemyType type) const = 0;
    virtual bool AnyMimicGroveCloneOnBoard() const = 0;
    virtual std::vector<EnemyBlock*> GetAllEnemyBlocks() const = 0;
    virtual bool AnyBlockMoving() const = 0;
    virtual int MoverCount() const = 0;
    virtual void ClearBlockList() = 0;
    // The coins, shields, swords and potions outside the traced path, in board order.
    virtual int CountDarkGiftCandidates() const = 0;
    virtual void ChangeToDarkGift(int candidateIndex) = 0;
};

// Where the enemies find the hero, the board, the display and the host of their action
// routines. The game screen installs them when the run starts and keeps the tokens; every one
// may be missing in a test.
class EnemyServices {
public:
    static EnemyServices& Instance();
    static void ResetForTests();

    static Slot<IEnemyHero>& HeroSlot();
    static Slot<IEnemyBoard>& BoardSlot();
    static Slot<IEnemyHud>& HudSlot();
    // The installed one, else the run's hero and board.
    static IEnemyHero* Hero();
    static IEnemyBoard* Board();
    static IEnemyHud* Hud() { return HudSlot().Get(); }

    // The enemy-turn controller's object: the special kinds' action routines run on it.
    platform::Handle<platform::Component> actionHost;
    // The action host, else the board's routine host; null when neither exists.
    static platform::Component* ActionHost();
};

} // namespace morvane

namespace morvane {

// The in-game display as the enemies need it.
class IEnemyHud {
public:
    virtual ~IEnemyHud() = default;
    virtual void AddUISpecialAppear(int id) = 0;
    // Shows the waiting enemy's portrait; false when the display no longer has the image.
    virtual bool ShowWaitingSpecialEnemyThumb(const std::string& spriteName) = 0;
    virtual void HideWaitingSpecialEnemyThumb() = 0;
};

// Waits until no block moves and no mover flies, then empties the board's work list. Without
// a board it only waits a frame.
platform::Co WaitForAllMoveCompleteBlockAndMovers();

} // namespace morvane
