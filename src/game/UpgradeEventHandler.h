#pragma once
#include <memory>

#include "foundation/core/Slot.h"

namespace morvane {

class Character;
class IGameScreenHud;
class Upgrade;

// Shows on the display what an activated upgrade changed; the boost of vitality also heals and
// the defence upgrade adds armour. Lives with the game screen because it talks to the display.
// Subscribed while it lives.
class UpgradeEventHandler {
public:
    UpgradeEventHandler(std::shared_ptr<Character> character, Slot<IGameScreenHud>& uiGame);
    ~UpgradeEventHandler();
    UpgradeEventHandler(const UpgradeEventHandler&) = delete;
    UpgradeEventHandler& operator=(const UpgradeEventHandler&) = delete;

    void Subscribe();
    void Unsubscribe();

    void OnUpgradeBaseDamage(short eventType, Upgrade* upgrade);
    void OnUpgradeWeaponDamage(short eventType, Upgrade* upgrade);
    void OnUpgradeDefenses(short eventType, Upgrade* upgrade);
    void OnUpgradeBoostStrength(short eventType, Upgrade* upgrade);
    void OnUpgradeBoostVitality(short eventType, Upgrade* upgrade);
    // Damage to attackers shows nothing; it is not subscribed.
    void OnDamageAttackers() {}

    std::shared_ptr<Character> character;
    Slot<IGameScreenHud>& uiGame;
};

} // namespace morvane
