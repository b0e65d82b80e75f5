/*
 * Keeps one process-wide set of adjustments that the hero's getters read on each call, so a
 * changed value shows in the next figure asked for. The fields are inline statics, so every source
 * that includes the header shares the same copy. A new offset needs three edits that must agree:
 * the field, an entry in the matching list of AnyNonZero, and a reset in ResetForTests.
 */
#pragma once

namespace morvane {

// Developer offsets that the hero's statistic getters add last; 0 unless the statistics
// popup's debug editor sets them (it owns them under the names it shows). They last as long
// as the process, so every run played while one is not 0 is marked as a debugged run.
struct StatOffsets {
    static inline int optionalBaseDamage = 0;
    static inline int optionalWeaponDamage = 0;
    static inline int optionalMaxHealth = 0;
    // Joins after the Fracture floor of 1, so a negative value can take the result below it.
    static inline int optionalMaxArmor = 0;
    // Has no effect while a Defiler is on the board, because the getter returns 0 before reading
    // it.
    static inline int optionalArmorDurability = 0;
    static inline int optionalArmorPiercing = 0;
    static inline int optionalHealthPerPotion = 0;
    static inline int optionalBonusCoinChance = 0;
    static inline int optionalBonusPotionChance = 0;
    static inline int optionalBonusShieldChance = 0;
    static inline int optionalBonusXpChance = 0;
    static inline int optionalReduceEnemiesAttack = 0;
    static inline int optionalAttackingGivesHealth = 0;
    static inline int optionalPoisonFor3Turns = 0;
    static inline int optionalReduceCooldown = 0;
    static inline int optionalRecoverHealthEachTurn = 0;
    static inline int optionalDamageAttckers = 0;
    // The last four are floats because their getters return fractions.
    static inline float optionalArmorPerShield = 0.0f;
    static inline float optionalGoldPerCoin = 0.0f;
    static inline float optionalUpgradePerShield = 0.0f;
    static inline float optionalExperiencePerSkull = 0.0f;

    // Tests each offset by itself instead of adding them up, so 5 on one and -5 on another still
    // count as set.
    static bool AnyNonZero() {
        for (int offset : {optionalBaseDamage, optionalWeaponDamage, optionalMaxHealth, optionalMaxArmor,
                           optionalArmorDurability, optionalArmorPiercing, optionalHealthPerPotion,
                           optionalBonusCoinChance, optionalBonusPotionChance, optionalBonusShieldChance,
                           optionalBonusXpChance, optionalReduceEnemiesAttack, optionalAttackingGivesHealth,
                           optionalPoisonFor3Turns, optionalReduceCooldown, optionalRecoverHealthEachTurn,
                           optionalDamageAttckers})
            if (offset != 0)
                return true;
        // A separate loop, since a braced list must have a single element type.
        for (float offset : {optionalArmorPerShield, optionalGoldPerCoin, optionalUpgradePerShield,
                             optionalExperiencePerSkull})
            if (offset != 0.0f)
                return true;
        return false;
    }

    // Puts back the declared defaults. The fields outlive any hero object, so without this a value
    // set by one test would reach the next.
    static void ResetForTests() {
        optionalBaseDamage = optionalWeaponDamage = optionalMaxHealth = optionalMaxArmor = 0;
        optionalArmorDurability = optionalArmorPiercing = optionalHealthPerPotion = 0;
        optionalBonusCoinChance = optionalBonusPotionChance = optionalBonusShieldChance = 0;
        optionalBonusXpChance = optionalReduceEnemiesAttack = optionalAttackingGivesHealth = 0;
        optionalPoisonFor3Turns = optionalReduceCooldown = optionalRecoverHealthEachTurn = 0;
        optionalDamageAttckers = 0;
        optionalArmorPerShield = optionalGoldPerCoin = optionalUpgradePerShield = optionalExperiencePerSkull =
            0.0f;
    }
};

} // namespace morvane
