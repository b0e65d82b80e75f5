/*
 * Describes an item as the statistics code sees it: three values of its own and a list of
 * upgrades, with the calls that change that list.
 */
#pragma once
#include <memory>
#include <vector>

#include "foundation/events/EventDispatcher.h"
#include "foundation/records/ItemInfo.h"

namespace morvane {

// Declaring the name is enough, because the interface only holds upgrades through shared pointers.
class Upgrade;

// An equipped item: its saved record and the upgrades it carries. Also the payload of the
// equip event.
class IItem : public EventPayload {
public:
    using UpgradeList = std::vector<std::shared_ptr<morvane::Upgrade>>;

    virtual int GetBaseStat() const = 0;
    virtual eItemType GetItemType() const = 0;
    // The type needs its namespace here, because the method of the same name hides it inside the
    // class; Upgrade below is in the same position.
    virtual const std::shared_ptr<morvane::ItemInfo>& ItemInfo() const = 0;
    virtual void SetItemInfo(std::shared_ptr<morvane::ItemInfo> info) = 0;
    virtual int GetWeaponDamage() const = 0;
    virtual int GetDefense() const = 0;
    virtual int GetMaxHealth() const = 0;
    virtual const UpgradeList& GetUpgrades() const = 0;
    virtual void Upgrade(std::shared_ptr<morvane::Upgrade> upgrade) = 0;
    virtual std::shared_ptr<morvane::Upgrade> FindUpgradeByID(int id) const = 0;
    virtual void RemoveUpgrade(int id) = 0;
    virtual void RemoveUpgrade(const std::shared_ptr<morvane::Upgrade>& upgrade) = 0;
    virtual void RemoveAllUpgrades() = 0;
    virtual void AddUpgrades(std::shared_ptr<UpgradeList> list) = 0;
};

} // namespace morvane
