/*
 * Gives each upgrade kind its answers to the statistic queries of Upgrade; a query that a kind
 * does not override stays 0. A figure comes about in one of three ways: LevelTimesValue drops the
 * fraction of the row's value before multiplying, ValueTimesLevel keeps it, and PerLevel
 * multiplies an amount held in the class. Figures are computed from the record's level at each
 * call, so nothing needs refreshing after a level change. In each class one constructor starts a
 * fresh upgrade and the other adopts a saved record.
 */
#pragma once
#include <memory>

#include "hero/upgrades/Upgrade.h"

namespace morvane {

// The nineteen upgrade kinds; the registry maps each id (1000 to 1018) to its class.

// 1000
class UpgradeArmorPiercing : public Upgrade {
public:
    // Makes a fresh record whose value is the row's val.
    UpgradeArmorPiercing(eItemType itemType, int id) : Upgrade(itemType, id) {}
    // The record is shared, not copied, so levelling this object changes the saved record itself.
    explicit UpgradeArmorPiercing(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // The fraction is lost before the level counts: a row value of 2.5 at level 3 gives 6, not 7.
    int GetArmorPiercing() const override { return LevelTimesValue(); }
};

// 1001
class UpgradeDefense : public Upgrade {
public:
    UpgradeDefense(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeDefense(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    int GetDefense() const override { return LevelTimesValue(); }
};

// 1002
class UpgradeBaseDamage : public Upgrade {
public:
    UpgradeBaseDamage(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeBaseDamage(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // Taken from the row, while UpgradeBoostStrength raises the same statistic by an amount fixed
    // in its class.
    int GetBaseDamage() const override { return LevelTimesValue(); }
    void Activate() override;
};

// 1003
class UpgradeReduceEnemiesAttack : public Upgrade {
public:
    UpgradeReduceEnemiesAttack(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeReduceEnemiesAttack(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    int GetReduceEnemiesAttack() const override { return LevelTimesValue(); }
};

// 1004
class UpgradeBoostDexterity : public Upgrade {
public:
    UpgradeBoostDexterity(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeBoostDexterity(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    int GetDexterity() const override { return PerLevel(dex); }
    // The repair amount answers as armour per shield, the statistic that UpgradeRepair draws from
    // its row.
    int GetArmorPerShield() const override { return PerLevel(repair); }
    int GetBonusShieldChance() const override { return PerLevel(bonusShieldChance); }

    // Amounts for one level, which the row's value does not affect: level 3 gives 3 dexterity, 3
    // armour per shield and 15 bonus shield chance.
    int dex = 1;
    int repair = 1;
    int bonusShieldChance = 5;
};

// 1005
class UpgradeBoostGold : public Upgrade {
public:
    UpgradeBoostGold(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeBoostGold(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // The fraction counts here: a row value of 0.5 at level 3 gives 1.5, where LevelTimesValue
    // would give 0.
    float GetGoldPerCoin() const override { return ValueTimesLevel(); }
};

// 1006
class UpgradeBoostLuck : public Upgrade {
public:
    UpgradeBoostLuck(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeBoostLuck(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    int GetLuck() const override { return PerLevel(luck); }
    int GetHealthPerPotion() const override { return PerLevel(healthPerPotion); }
    int GetBonusCoinChance() const override { return PerLevel(bonusCoinChance); }

    // Amounts for one level, apart from the row: level 2 gives 2 luck, 2 health per potion and 10
    // bonus coin chance.
    int luck = 1;
    int healthPerPotion = 1;
    int bonusCoinChance = 5;
};

// 1007
class UpgradeBoostStrength : public Upgrade {
public:
    UpgradeBoostStrength(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeBoostStrength(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    int GetStrength() const override { return PerLevel(strength); }
    int GetBaseDamage() const override { return PerLevel(baseDamage); }
    int GetBonusXpChance() const override { return PerLevel(bonusXpChance); }
    // Sends an event of its own, separate from that of UpgradeBaseDamage, though both kinds raise
    // base damage.
    void Activate() override;

    // Amounts for one level, apart from the row: level 4 gives 4 strength, 4 base damage and 20
    // bonus XP chance.
    int strength = 1;
    int baseDamage = 1;
    int bonusXpChance = 5;
};

// 1008
class UpgradeBoostUp : public Upgrade {
public:
    UpgradeBoostUp(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeBoostUp(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // Small row values add up across levels: 0.25 reaches a whole 1.0 at level 4.
    float GetUpgradePerShield() const override { return ValueTimesLevel(); }
};

// 1009
class UpgradeBoostVitality : public Upgrade {
public:
    UpgradeBoostVitality(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeBoostVitality(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    int GetVitality() const override { return PerLevel(vit); }
    int GetMaxHealth() const override { return PerLevel(health); }
    int GetBonusPotionChance() const override { return PerLevel(bonusPotionChange); }

    // Amounts for one level, apart from the row: level 2 gives 2 vitality, 10 maximum health and
    // 10 bonus potion chance.
    int vit = 1;
    int health = 5;
    // Feeds GetBonusPotionChance, whatever its spelling suggests.
    int bonusPotionChange = 5;
};

// 1010
class UpgradeBoostXP : public Upgrade {
public:
    UpgradeBoostXP(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeBoostXP(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // A row value of 1.25 at level 2 gives 2.5; any rounding is left to the caller.
    float GetXpPerSkull() const override { return ValueTimesLevel(); }
};

// 1011
class UpgradeArmorDurability : public Upgrade {
public:
    UpgradeArmorDurability(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeArmorDurability(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // A row value between 0 and 1 would give 0 at every level, since it is cut to an integer
    // first.
    int GetArmorDurability() const override { return LevelTimesValue(); }
};

// 1012
class UpgradeLifeLeech : public Upgrade {
public:
    UpgradeLifeLeech(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeLifeLeech(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    int GetAttackingGivesHealth() const override { return LevelTimesValue(); }
};

// 1013
class UpgradePoison3Turns : public Upgrade {
public:
    UpgradePoison3Turns(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradePoison3Turns(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // Only the amount grows with the level; the three turns are neither set nor counted in this
    // class.
    int GetPoisonFor3Turns() const override { return LevelTimesValue(); }
};

// 1014
class UpgradeRecoverHealthEachTurn : public Upgrade {
public:
    UpgradeRecoverHealthEachTurn(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeRecoverHealthEachTurn(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // RegenerateHealthCommand asks the hero for a figure of the same name and skips the heal when
    // it is 0 or less.
    int GetRecoverHealthEachTurn() const override { return LevelTimesValue(); }
};

// 1015
class UpgradeRepair : public Upgrade {
public:
    UpgradeRepair(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeRepair(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // With a row value of 2, level 3 gives 6 armour per shield, against the 3 that
    // UpgradeBoostDexterity gives at that level.
    int GetArmorPerShield() const override { return LevelTimesValue(); }
};

// 1016
class UpgradeSpikes : public Upgrade {
public:
    UpgradeSpikes(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeSpikes(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    int GetDamageAttackers() const override { return LevelTimesValue(); }
};

// 1017
class UpgradeWeaponDamage : public Upgrade {
public:
    UpgradeWeaponDamage(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeWeaponDamage(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // A statistic apart from GetBaseDamage, with its own activation event.
    int GetWeaponDamage() const override { return LevelTimesValue(); }
    void Activate() override;
};

// 1018
class UpgradeReduceCooldown : public Upgrade {
public:
    UpgradeReduceCooldown(eItemType itemType, int id) : Upgrade(itemType, id) {}
    explicit UpgradeReduceCooldown(std::shared_ptr<UpgradeInfo> info) : Upgrade(std::move(info)) {}
    // Skill takes the hero's figure of this name off the raw cooldown: a figure of 2 makes 10 into
    // 8, unless the skill row's max_cooldown is higher.
    int GetReduceCooldown() const override { return LevelTimesValue(); }
};

} // namespace morvane
