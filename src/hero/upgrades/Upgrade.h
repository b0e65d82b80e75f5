#pragma once
#include <memory>

#include "foundation/data/DataRows.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/records/ItemInfo.h"

namespace morvane {

// A level-counted bonus carried by an equipped item. Each kind answers for the statistics it
// raises; the base answers 0 for all. Also the payload of its activation events.
class Upgrade : public EventPayload {
public:
    // A new upgrade at level 1; the id must be in the upgrade table.
    Upgrade(eItemType itemType, int id);
    // A saved upgrade on its very record (level and value kept).
    explicit Upgrade(std::shared_ptr<UpgradeInfo> info);

    int Id() const { return info->id; }
    int Level() const { return info->level; }
    void LevelUp();
    void LevelDown();

    // Run by the item each time the upgrade is added to it or levelled there.
    virtual void Activate() {}
    virtual void Disable() {}

    virtual int GetMaxHealth() const { return 0; }
    virtual int GetBaseDamage() const { return 0; }
    virtual int GetBonusPotionChance() const { return 0; }
    virtual int GetArmorPiercing() const { return 0; }
    virtual int GetDefense() const { return 0; }
    virtual int GetReduceEnemiesAttack() const { return 0; }
    virtual int GetArmorPerShield() const { return 0; }
    virtual int GetBonusShieldChance() const { return 0; }
    virtual int GetDexterity() const { return 0; }
    virtual float GetGoldPerCoin() const { return 0.0f; }
    virtual int GetLuck() const { return 0; }
    virtual int GetHealthPerPotion() const { return 0; }
    virtual int GetBonusCoinChance() const { return 0; }
    virtual int GetBonusXpChance() const { return 0; }
    virtual int GetStrength() const { return 0; }
    virtual float GetUpgradePerShield() const { return 0.0f; }
    virtual int GetVitality() const { return 0; }
    virtual float GetXpPerSkull() const { return 0.0f; }
    virtual int GetArmorDurability() const { return 0; }
    virtual int GetAttackingGivesHealth() const { return 0; }
    virtual int GetReduceCooldown() const { return 0; }
    virtual int GetRecoverHealthEachTurn() const { return 0; }
    virtual int GetDamageAttackers() const { return 0; }
    virtual int GetWeaponDamage() const { return 0; }
    virtual int GetPoisonFor3Turns() const { return 0; }

    std::shared_ptr<UpgradeInfo> info;
    std::shared_ptr<const UpgradeData> data;

protected:
    // Level x the row's value truncated to an integer (a value of 1.5 gives 1 per level).
    int LevelTimesValue() const;
    // The row's value x level in floating point.
    float ValueTimesLevel() const { return data->val * float(info->level); }
    // A fixed per-level amount x level.
    int PerLevel(int amount) const;
};

} // namespace morvane
