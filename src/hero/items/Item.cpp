/*
 * Implements an item as a record plus a shared list of upgrades, and the factory that makes items
 * from a record or from a type alone. The statistics read the record and walk the list on each
 * call, so a change made here counts at the next reading with nothing to refresh. Calls to Upgrade
 * keep one entry per id, while AddUpgrades takes a list as it is.
 */
#include "hero/items/Item.h"

#include <algorithm>

#include "foundation/core/Debug.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/data/DataManager.h"
#include "hero/upgrades/Upgrade.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

// Starts with an empty list and not a null one, because the other methods use the list without a
// check; AddUpgrades keeps this rule by swapping a null argument for a new list.
Item::Item(eItemType type, std::shared_ptr<morvane::ItemInfo> record)
    : info(std::move(record)), upgrades(std::make_shared<UpgradeList>()), itemType(type) {}

int Item::GetBaseStat() const {
    switch (itemType) {
    case eItemType::weapon:
        return info->damage;
    case eItemType::accessory:
        return info->health;
    case eItemType::helmet:
    case eItemType::armor:
    case eItemType::shield:
        return info->defense;
    default:
        return -1;
    }
}

void Item::Upgrade(std::shared_ptr<morvane::Upgrade> upgrade) {
    if (!upgrade)
        return;
    if (std::shared_ptr<morvane::Upgrade> carried = FindUpgradeByID(upgrade->Id())) {
        // The level goes up first, so Activate runs on the upgrade after its change.
        carried->LevelUp();
        carried->Activate();
        return;
    }
    upgrades->push_back(upgrade);
    upgrade->Activate();
}

std::shared_ptr<morvane::Upgrade> Item::FindUpgradeByID(int id) const {
    for (const auto& upgrade : *upgrades)
        if (upgrade && upgrade->Id() == id)
            return upgrade;
    return nullptr;
}

void Item::RemoveUpgrade(int id) {
    // Fetched for the log line before the search, so the id needs a table row even when the item
    // does not carry it.
    const UpgradeData& row = *DataManager::Instance().GetUpgradeData(id);
    auto it = std::find_if(upgrades->begin(), upgrades->end(),
                           [id](const auto& upgrade) { return upgrade && upgrade->Id() == id; });
    if (it != upgrades->end())
        upgrades->erase(it);
    Debug::Log(platform::format("RemoveUpgrade: {0} {1}", row.id, row.name));
}

void Item::RemoveUpgrade(const std::shared_ptr<morvane::Upgrade>& upgrade) {
    if (!upgrade)
        return;
    const UpgradeData& row = *DataManager::Instance().GetUpgradeData(upgrade->Id());
    // Matches the object itself, not its id: a different object with the same id leaves the list
    // unchanged.
    auto it = std::find(upgrades->begin(), upgrades->end(), upgrade);
    if (it != upgrades->end())
        upgrades->erase(it);
    Debug::Log(platform::format("RemoveUpgrade: {0} {1}", row.id, row.name));
}

void Item::RemoveAllUpgrades() {
    // Empties the list in place, so whoever else shares it after AddUpgrades sees it empty too.
    upgrades->clear();
    Debug::Log(platform::format("RemoveAllUpgrades: {0}", int(upgrades->size())));
}

void Item::AddUpgrades(std::shared_ptr<UpgradeList> list) {
    upgrades = list ? std::move(list) : std::make_shared<UpgradeList>();
}

std::shared_ptr<Item> ItemFactory::CreateItem(std::shared_ptr<morvane::ItemInfo> info) {
    // The id is read here, before the record is moved into the new item below.
    const ItemData& row = *DataManager::Instance().GetItemData(info->id);
    return std::make_shared<Item>(eItemType(row.type), std::move(info));
}

std::shared_ptr<Item> ItemFactory::CreateItem(eItemType type) {
    struct Range {
        int first;
        int defense, damage, health;
    };
    Range range{0, 0, 0, 0};
    switch (type) {
    case eItemType::helmet:
        range = {100, 1, 0, 0};
        break;
    case eItemType::armor:
        range = {148, 2, 0, 0};
        break;
    case eItemType::weapon:
        range = {196, 0, 2, 0};
        break;
    case eItemType::shield:
        range = {244, 1, 0, 0};
        break;
    case eItemType::accessory:
        range = {292, 0, 0, 10};
        break;
    default:
        break;
    }
    // A first id of 0 marks a type with no range, which gets id 0, zero stats and no draw. The
    // ranges lie end to end: helmets start at 100, and 100 + 48 = 148 is where armour starts.
    const int id = range.first == 0 ? 0 : platform::Random::Range(range.first, range.first + 48);
    auto info = std::make_shared<morvane::ItemInfo>(id);
    info->defense = range.defense;
    info->damage = range.damage;
    info->health = range.health;
    return std::make_shared<Item>(type, std::move(info));
}

} // namespace morvane
