/*
 * Applies the effect of two upgrades to the hero and redraws the HUD for five. The defense and
 * vitality handlers change the character first and then refresh the display; the other three only
 * refresh it. As the constructor subscribes nothing, the owner has to call Subscribe for events to
 * arrive, and the destructor takes the handlers off again.
 */
#include "game/UpgradeEventHandler.h"

#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "game/GameLoopServices.h"
#include "hero/Character.h"
#include "hero/upgrades/UpgradeKinds.h"

namespace morvane {

UpgradeEventHandler::UpgradeEventHandler(std::shared_ptr<Character> character, Slot<IGameScreenHud>& uiGame)
    : character(std::move(character)), uiGame(uiGame) {}

// The bindings refer to this object by a bare pointer, so they must not outlive it.
UpgradeEventHandler::~UpgradeEventHandler() {
    Unsubscribe();
}

void UpgradeEventHandler::Subscribe() {
    Events::Subscribe<eEventType::ACTIVATE_UPGRADE_BASE_DAMAGE>(
        bind<&UpgradeEventHandler::OnUpgradeBaseDamage>(this));
    Events::Subscribe<eEventType::ACTIVATE_UPGRADE_WEAPON_DAMAGE>(
        bind<&UpgradeEventHandler::OnUpgradeWeaponDamage>(this));
    Events::Subscribe<eEventType::ACTIVATE_UPGRADE_DEFENSE>(
        bind<&UpgradeEventHandler::OnUpgradeDefenses>(this));
    Events::Subscribe<eEventType::ACTIVATE_UPGRADE_BOOST_STRENGTH>(
        bind<&UpgradeEventHandler::OnUpgradeBoostStrength>(this));
    Events::Subscribe<eEventType::ACTIVATE_UPGRADE_BOOST_VITALITY>(
        bind<&UpgradeEventHandler::OnUpgradeBoostVitality>(this));
}

// Has to name the same five pairs of event and method as Subscribe.
void UpgradeEventHandler::Unsubscribe() {
    Events::Unsubscribe<eEventType::ACTIVATE_UPGRADE_BASE_DAMAGE>(
        bind<&UpgradeEventHandler::OnUpgradeBaseDamage>(this));
    Events::Unsubscribe<eEventType::ACTIVATE_UPGRADE_WEAPON_DAMAGE>(
        bind<&UpgradeEventHandler::OnUpgradeWeaponDamage>(this));
    Events::Unsubscribe<eEventType::ACTIVATE_UPGRADE_DEFENSE>(
        bind<&UpgradeEventHandler::OnUpgradeDefenses>(this));
    Events::Unsubscribe<eEventType::ACTIVATE_UPGRADE_BOOST_STRENGTH>(
        bind<&UpgradeEventHandler::OnUpgradeBoostStrength>(this));
    Events::Unsubscribe<eEventType::ACTIVATE_UPGRADE_BOOST_VITALITY>(
        bind<&UpgradeEventHandler::OnUpgradeBoostVitality>(this));
}

void UpgradeEventHandler::OnUpgradeBaseDamage(short, Upgrade*) {
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateBaseDamageUI();
}

void UpgradeEventHandler::OnUpgradeWeaponDamage(short, Upgrade*) {
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateWeaponDamageUI();
}

void UpgradeEventHandler::OnUpgradeDefenses(short, Upgrade* upgrade) {
    // With no character, upgrade or data the gain is skipped, but the redraw still takes place. An
    // upgrade whose `val` is 3 passes 3 to IncreaseArmor, and this comes first so that the display
    // is refreshed after the change.
    if (character && upgrade && upgrade->data)
        character->IncreaseArmor(upgrade->data->val);
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateArmorAndDefenseUI();
}

void UpgradeEventHandler::OnUpgradeBoostStrength(short, Upgrade*) {
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateBaseDamageUI();
}

void UpgradeEventHandler::OnUpgradeBoostVitality(short, Upgrade* upgrade) {
    // The health amount is a member of the derived type, hence the cast. It yields null for a null
    // upgrade as well as for one of another kind, and then only the redraw is left.
    if (auto* vitality = dynamic_cast<UpgradeBoostVitality*>(upgrade); vitality && character)
        character->IncreaseHealth(vitality->health);
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateHealthUI();
}

} // namespace morvane
