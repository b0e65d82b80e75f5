/*
 * Builds upgrade objects from numeric ids through two tables of factory functions: one makes a
 * fresh upgrade for an item type, the other wraps an existing record. Both tables are filled on
 * first access, through the same registration calls that can add or replace an entry later. A
 * lookup that finds no entry logs an error and gives null.
 */
#include "hero/upgrades/UpgradeRegistry.h"

#include <map>

#include "foundation/core/Debug.h"
#include "hero/upgrades/UpgradeKinds.h"

namespace morvane {
namespace {

struct Creators {
    std::map<int, UpgradeRegistry::NewCreator> upgradeCreators;
    std::map<int, UpgradeRegistry::InfoCreator> upgradeCreatorsWithInfo;
};

// T needs two constructors, one taking the item type and id, the other a shared UpgradeInfo. The
// explicit NewCreator and InfoCreator name the overload, and so the table, that each lambda goes
// to.
template <class T> void registerKind(int id) {
    UpgradeRegistry::RegisterUpgrade(id, UpgradeRegistry::NewCreator([](eItemType itemType, int upgradeId) {
                                         return std::shared_ptr<Upgrade>(
                                             std::make_shared<T>(itemType, upgradeId));
                                     }));
    UpgradeRegistry::RegisterUpgrade(id, UpgradeRegistry::InfoCreator([](std::shared_ptr<UpgradeInfo> info) {
                                         return std::shared_ptr<Upgrade>(
                                             std::make_shared<T>(std::move(info)));
                                     }));
}

Creators& creators() {
    static Creators table;
    static bool filled = false;
    if (!filled) {
        // Set before the registrations, because registerKind goes through RegisterUpgrade, which
        // calls creators() again. With the flag still false, that inner call would start filling
        // anew and recurse without end.
        filled = true;
        registerKind<UpgradeArmorPiercing>(1000);
        registerKind<UpgradeDefense>(1001);
        registerKind<UpgradeBaseDamage>(1002);
        registerKind<UpgradeReduceEnemiesAttack>(1003);
        registerKind<UpgradeBoostDexterity>(1004);
        registerKind<UpgradeBoostGold>(1005);
        registerKind<UpgradeBoostLuck>(1006);
        registerKind<UpgradeBoostStrength>(1007);
        registerKind<UpgradeBoostUp>(1008);
        registerKind<UpgradeBoostVitality>(1009);
        registerKind<UpgradeBoostXP>(1010);
        registerKind<UpgradeArmorDurability>(1011);
        registerKind<UpgradeLifeLeech>(1012);
        registerKind<UpgradePoison3Turns>(1013);
        registerKind<UpgradeRecoverHealthEachTurn>(1014);
        registerKind<UpgradeRepair>(1015);
        registerKind<UpgradeSpikes>(1016);
        registerKind<UpgradeWeaponDamage>(1017);
        registerKind<UpgradeReduceCooldown>(1018);
    }
    return table;
}

} // namespace

// The last registration of an id wins. Registering 1005 here replaces UpgradeBoostGold for fresh
// upgrades only; the record table keeps its own entry.
void UpgradeRegistry::RegisterUpgrade(int id, NewCreator creator) {
    creators().upgradeCreators[id] = std::move(creator);
}

void UpgradeRegistry::RegisterUpgrade(int id, InfoCreator creator) {
    creators().upgradeCreatorsWithInfo[id] = std::move(creator);
}

// Looks in the record table alone, so an id registered only with a NewCreator gives false.
bool UpgradeRegistry::IsRegistered(int id) {
    return creators().upgradeCreatorsWithInfo.count(id) != 0;
}

std::shared_ptr<Upgrade> UpgradeRegistry::CreateUpgrade(eItemType itemType, int id) {
    auto& map = creators().upgradeCreators;
    auto it = map.find(id);
    if (it == map.end()) {
        Debug::LogError("Unknown upgrade id: " + std::to_string(id));
        return nullptr;
    }
    return it->second(itemType, id);
}

std::shared_ptr<Upgrade> UpgradeRegistry::CreateUpgrade(std::shared_ptr<UpgradeInfo> info) {
    if (!info) {
        Debug::LogError("CreateUpgrade: no upgrade record.");
        return nullptr;
    }
    auto& map = creators().upgradeCreatorsWithInfo;
    auto it = map.find(info->id);
    if (it == map.end()) {
        Debug::LogError("Unknown upgrade id: " + std::to_string(info->id));
        return nullptr;
    }
    // The record is moved only here, after its id has served the lookup and the error text.
    return it->second(std::move(info));
}

} // namespace morvane
