#pragma once
#include <functional>
#include <memory>
#include <string>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/Slot.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane {

class BlockBehaviour;

// The in-game display's part in the enemy turn. The display installs it; each step does
// nothing while none is installed, so the turn runs (and is tested) without a screen.
class IEnemyTurnHud {
public:
    virtual ~IEnemyTurnHud() = default;
    virtual void UpdateArmorAndDefenseUI() {}
    virtual void UpdateBottomUI() {}
};

// The combat texts and effects of the enemies' turn over the display. The display's texts
// install it; each does nothing while none is installed, so the turn runs without a screen.
class IEnemyCombatTexts {
public:
    virtual ~IEnemyCombatTexts() = default;
    // The absorbed-damage text over the armour counter.
    virtual void ShowDefenceDamageText(const std::string& text) { (void)text; }
    virtual void PlayShieldBroken(int absorbedDamage) { (void)absorbedDamage; }
    // The rising damage text over the health counter.
    virtual void ShowDamageText(const std::string& text, float seconds) {
        (void)text;
        (void)seconds;
    }
    // The Assassin's strike across the display.
    virtual void PlayFxDamageFromAssassin() {}
    // The text over a Devourer naming the upgrade it ate off an item of that type.
    virtual void ShowDevourerText(BlockBehaviour& devourer, eItemType itemType, int upgradeId) {
        (void)devourer;
        (void)itemType;
        (void)upgradeId;
    }
    // The blunt text over a weakened enemy.
    virtual void ShowBluntText(BlockBehaviour& enemy, int blunt) {
        (void)enemy;
        (void)blunt;
    }
    // The BloodSeeker's health flying from its canvas point to the health counter
    // ("UITextBloodSeecker"); `onMoveComplete` runs when it lands, never once the run is over.
    // Without a display it runs at once. Answers the text's object (empty when none was made).
    virtual platform::ObjectHandle ShowBloodSeekerText(const platform::Vector3& start, int health,
                                                       std::function<void()> onMoveComplete);
};

// The first-time tutorials of the enemies' attack and of broken armour (the game loop's).
class IEnemyTurnTutorials {
public:
    virtual ~IEnemyTurnTutorials() = default;
    virtual void CheckFirstMonstersAttackFor() = 0;
    virtual void CheckFirstBrokenArmorPieces() = 0;
};

// Makes one reward mover at a cell (the player controller's mover generator). The mover
// lowers the board's mover count when it lands.
class IRewardMoverGenerator {
public:
    virtual ~IRewardMoverGenerator() = default;
    virtual void Generate(int row, int col, eMoverType type) = 0;
};

// The slots the higher layers fill for the enemy turn; each keeps its token.
struct EnemyTurnServices {
    static Slot<IEnemyTurnHud>& Hud();
    static Slot<IEnemyCombatTexts>& Texts();
    // The installed texts, or ones that show nothing and land at once.
    static IEnemyCombatTexts& TextsOrSilent();
    static Slot<IRewardMoverGenerator>& Movers();
    static Slot<IEnemyTurnTutorials>& Tutorials();
};

} // namespace morvane
