#pragma once
#include <memory>

#include "hero/items/IItem.h"

namespace morvane {

// An equipped item. Its own values raise three statistics only (weapon damage, maximum armour,
// maximum health); everything else comes from its upgrades, which the hero's getters walk.
class Item : public IItem {
public:
    Item(eItemType itemType, std::shared_ptr<morvane::ItemInfo> info);

    // The one stat its type carries: a weapon's damage, an accessory's health, the defense of
    // a helmet, armour or shield; -1 for any other type.
    int GetBaseStat() const override;
    eItemType GetItemType() const override { return itemType; }
    const std::shared_ptr<morvane::ItemInfo>& ItemInfo() const override { return info; }
    void SetItemInfo(std::shared_ptr<morvane::ItemInfo> record) override { info = std::move(record); }
    int GetWeaponDamage() const override { return info->damage; }
    int GetDefense() const override { return info->defense; }
    int GetMaxHealth() const override { return info->health; }
    const UpgradeList& GetUpgrades() const override { return *upgrades; }
    // A carried upgrade of the same id levels up instead (the new object is dropped); either
    // way the carried one's Activate runs.
    void Upgrade(std::shared_ptr<morvane::Upgrade> upgrade) override;
    std::shared_ptr<morvane::Upgrade> FindUpgradeByID(int id) const override;
    void RemoveUpgrade(int id) override;
    void RemoveUpgrade(const std::shared_ptr<morvane::Upgrade>& upgrade) override;
    void RemoveAllUpgrades() override;
    // The item uses that very list from now on.
    void AddUpgrades(std::shared_ptr<UpgradeList> list) override;

private:
    std::shared_ptr<morvane::ItemInfo> info;
    std::shared_ptr<UpgradeList> upgrades;
    eItemType itemType;
};

// Items from a saved record or as a default item of a type.
class ItemFactory {
public:
    // The type is the item table's type of the record's id (which must be in the table).
    static std::shared_ptr<Item> CreateItem(std::shared_ptr<morvane::ItemInfo> info);
    // A default item: an id drawn from the type's range of 48 and its one starting stat.
    static std::shared_ptr<Item> CreateItem(eItemType type);
};

} // namespace morvane
