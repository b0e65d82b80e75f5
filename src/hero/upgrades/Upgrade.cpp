/*
 * Level arithmetic for an upgrade record. The row's val is the amount for one level, and each
 * level change recomputes the stored value from it instead of adding to the old one, so rounding
 * errors do not pile up.
 */
#include "hero/upgrades/Upgrade.h"

#include <algorithm>
#include <cstdint>

#include "foundation/data/DataManager.h"

namespace morvane {
namespace {
// 32-bit products wrap like the stored figures rather than overflowing on a damaged save.
int wrap(int64_t value) {
    // Only the low 32 bits are kept: a product of 4294967297 comes out as 1.
    return int(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
} // namespace

Upgrade::Upgrade(eItemType itemType, int id) : data(DataManager::Instance().dicUpgradeDatas.Get(id)) {
    info = std::make_shared<UpgradeInfo>(itemType, id, data->val, 1);
}

// The class declares info before data, so the id is read from info once the record has been moved
// in.
Upgrade::Upgrade(std::shared_ptr<UpgradeInfo> saved)
    : info(std::move(saved)), data(DataManager::Instance().dicUpgradeDatas.Get(info->id)) {}

void Upgrade::LevelUp() {
    info->level += 1;
    info->val = data->val * float(info->level);
}

void Upgrade::LevelDown() {
    // Level 1 is the floor, so the value never drops below one level's worth.
    info->level = std::max(info->level - 1, 1);
    info->val = data->val * float(info->level);
}

int Upgrade::LevelTimesValue() const {
    return wrap(int64_t(info->level) * int64_t(int(data->val)));
}

int Upgrade::PerLevel(int amount) const {
    return wrap(int64_t(amount) * int64_t(info->level));
}

} // namespace morvane
