#include "hero/upgrades/UpgradeKinds.h"

#include "foundation/events/EventDispatcher.h"

namespace morvane {

void UpgradeBaseDamage::Activate() {
    EventDispatcher::Instance().SendEvent(eEventType::ACTIVATE_UPGRADE_BASE_DAMAGE,
                                          static_cast<Upgrade*>(this));
}

void UpgradeBoostStrength::Activate() {
    EventDispatcher::Instance().SendEvent(eEventType::ACTIVATE_UPGRADE_BOOST_STRENGTH,
                                          static_cast<Upgrade*>(this));
}

void UpgradeWeaponDamage::Activate() {
    EventDispatcher::Instance().SendEvent(eEventType::ACTIVATE_UPGRADE_WEAPON_DAMAGE,
                                          static_cast<Upgrade*>(this));
}

} // namespace morvane
