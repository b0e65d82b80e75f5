/*
 * Announces the activation of three upgrade kinds. Each passes itself as an Upgrade pointer, the
 * base type, whose virtual getters still answer with the kind's own figures.
 */
#include "hero/upgrades/UpgradeKinds.h"

#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"

namespace morvane {

void UpgradeBaseDamage::Activate() {
    Events::Send<eEventType::ACTIVATE_UPGRADE_BASE_DAMAGE>(static_cast<Upgrade*>(this));
}

void UpgradeBoostStrength::Activate() {
    Events::Send<eEventType::ACTIVATE_UPGRADE_BOOST_STRENGTH>(static_cast<Upgrade*>(this));
}

void UpgradeWeaponDamage::Activate() {
    Events::Send<eEventType::ACTIVATE_UPGRADE_WEAPON_DAMAGE>(static_cast<Upgrade*>(this));
}

} // namespace morvane
