/*
 * Checks how an enemy's stats are set from the balance curves and how damage, healing and death
 * change them. Curves loads one value per stat, Placed makes an enemy and applies the formula for
 * its kind, and the tests read the resulting record. The curves have to be loaded before Placed,
 * since the formulas take their values from them. Later tests do without the curves and give
 * MakeEnemy the armour and health directly.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/game/TurnManager.h"

namespace morvane::test {
namespace {

class EnemyStats : public EnemyWorld {
protected:
    // Every turn of every difficulty reads these curve values.
    void Curves(int damage, int armor, int health, int durability, int piercing) {
        // Regular and special enemies read separate curves, so each value is loaded under both
        // names and one set of expectations fits both kinds.
        LoadContent({{"enemy_damage", damage},
                     {"enemy_armor", armor},
                     {"enemy_health", health},
                     {"enemy_durability", durability},
                     {"enemy_armor_piercing", piercing},
                     {"special_enemy_damage", damage},
                     {"special_enemy_armor", armor},
                     {"special_enemy_health", health},
                     {"special_enemy_durability", durability},
                     {"special_enemy_armor_piercing", piercing}});
    }
    std::shared_ptr<EnemyBlock> Placed(eEnemyType type) {
        auto enemy = MakeEnemy(type, 0, 0, 0, false);
        // The enemy is made with zero stats and gets them from the formula. Regular and special
        // enemies have separate formula methods, so the kind decides which one is called.
        if (type == eEnemyType::Regular)
            enemy->ApplyFormulaStatRegularEnemy();
        else
            enemy->ApplyFormulaStatSpecialEnemy();
        return enemy;
    }
    // The count belongs to the dungeon record, so a test compares it with a value taken before the
    // kill.
    int KilledCount() { return GameManager::Instance().GetDungeonInfo()->killedEnemyCount; }
};

TEST_F(EnemyStats, APlacedEnemyTakesTheBalanceValuesOfTheTurn) {
    Curves(3, 2, 7, 40, 5);
    TurnManager::Instance().SetTurnCount(3);
    for (eEnemyType type : {eEnemyType::Regular, eEnemyType::Boss}) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto enemy = Placed(type);
        const EnemyBlockInfo& info = *enemy->BlockInfo();
        EXPECT_EQ(info.damage, 3);
        EXPECT_EQ(info.armor, 2);
        EXPECT_EQ(info.maxArmor, 2);
        EXPECT_EQ(info.health, 7);
        EXPECT_EQ(info.maxHealth, 7);
        EXPECT_EQ(info.armorDurability, 40);
        EXPECT_EQ(info.armorPiercing, 5);
        EXPECT_LE(info.armorIgnoreChange, 100.0);
        EXPECT_LE(info.armorIgnoreRate, 100.0);
    }
}

// Health is held at 1 or more, so that no enemy is placed already dead, and the other stats at 0
// or more. The Invisible is included because its health is also halved, and the result must still
// be 1.
TEST_F(EnemyStats, NegativeBalanceValuesAreClampedAtSetUp) {
    Curves(-2, -1, -3, -5, -4);
    for (eEnemyType type : {eEnemyType::Regular, eEnemyType::Boss, eEnemyType::Invisible}) {
        SCOPED_TRACE(static_cast<int>(type));
        board.enemies.clear();
        const auto enemy = Placed(type);
        const EnemyBlockInfo& info = *enemy->BlockInfo();
        EXPECT_EQ(info.damage, 0) << "a negative damage would heal the hero";
        EXPECT_EQ(info.armor, 0);
        EXPECT_EQ(info.maxArmor, 0);
        EXPECT_EQ(info.armorDurability, 0);
        EXPECT_EQ(info.armorPiercing, 0);
        EXPECT_EQ(info.health, 1);
        EXPECT_EQ(info.maxHealth, 1);
    }
}

// Noisy adds 5 percent of the health, so 30 gives 1.5 and 50 gives 2.5; both become 2 because
// halves round to the even number. The same rule takes an Invisible's 25 / 2 = 12.5 to 12.
TEST_F(EnemyStats, FlawsAndKindsAdjustTheStats) {
    struct Case {
        const char* name;
        eEnemyType type;
        int health;
        int flaw; // 0 for none
        bool invisibleOnBoard;
        int expectedHealth, expectedArmor, expectedDamage;
    };
    const Case cases[] = {
        {"Sneaky adds 1 to a skull", eEnemyType::Regular, 30, 1010, false, 31, 2, 3},
        {"Noisy does not touch a skull", eEnemyType::Regular, 30, 1018, false, 30, 2, 3},
        {"Noisy: 1.5 rounds to 2", eEnemyType::Boss, 30, 1018, false, 32, 2, 3},
        {"Noisy: 2.5 rounds to 2", eEnemyType::Boss, 50, 1018, false, 52, 2, 3},
        {"an Invisible halves its health, 12.5 to 12", eEnemyType::Invisible, 25, 0, false, 12, 2, 3},
        {"a skull doubles its armour beside an Invisible", eEnemyType::Regular, 30, 0, true, 30, 4, 3},
        {"a special enemy doubles it too", eEnemyType::Boss, 30, 0, true, 30, 4, 3},
        {"a BloodSeeker has no damage and no armour", eEnemyType::BloodSeeker, 30, 0, false, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Curves(3, 2, c.health, 40, 5);
        hero.flasks.clear();
        if (c.flaw)
            hero.flasks.insert(c.flaw);
        board.enemies.clear();
        // The Invisible must stand on the board before the enemy is placed, because the doubling
        // of armour from 2 to 4 happens at placement.
        if (c.invisibleOnBoard)
            MakeEnemy(eEnemyType::Invisible, 0, 5);
        const auto enemy = Placed(c.type);
        EXPECT_EQ(enemy->BlockInfo()->maxHealth, c.expectedHealth);
        EXPECT_EQ(enemy->GetHealth(), c.expectedHealth);
        EXPECT_EQ(enemy->BlockInfo()->armor, c.expectedArmor);
        EXPECT_EQ(enemy->BlockInfo()->damage, c.expectedDamage);
    }
}

// Unlike the previewed hit, direct damage depends on no durability: each point removes one piece
// of armour and the rest reaches health, which stops at 0. In the deadly row 1 of the 9 points
// goes to armour and 8 meet a health of 3.
TEST_F(EnemyStats, DirectDamageGoesThroughArmourPointForPoint) {
    struct Case {
        const char* name;
        int armor, health, damage;
        int armorAfter, healthAfter;
    };
    const Case cases[] = {
        {"armour takes 3, health 2", 3, 10, 5, 0, 8},
        {"armour takes it all", 5, 10, 2, 3, 10},
        {"no armour", 0, 10, 4, 0, 6},
        {"a deadly blow", 1, 3, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto enemy = MakeEnemy(eEnemyType::Regular, c.armor, c.health);
        enemy->TakeDamage(c.damage);
        EXPECT_EQ(enemy->BlockInfo()->armor, c.armorAfter);
        EXPECT_EQ(enemy->expectedArmor, c.armor >= 1 ? c.armorAfter : 0);
        EXPECT_EQ(enemy->GetHealth(), c.healthAfter);
        // One blow counts as one update, even when armour and health both change.
        EXPECT_EQ(ViewOf(*enemy).statUpdates, 1);
    }
}

// Of the three ways to raise health only Heal is capped by maxHealth: 4 + 20 stops at 10, while
// IncreaseHealth goes on to 15. AddStats takes damage, armour and health in that order and brings
// health to 16. The maximum itself stays 10.
TEST_F(EnemyStats, HealStopsAtTheMaximumAndIncreaseHealthDoesNot) {
    auto enemy = MakeEnemy(eEnemyType::Regular, 0, 10);
    enemy->SetHealth(4);
    enemy->Heal(20);
    EXPECT_EQ(enemy->GetHealth(), 10);
    enemy->IncreaseHealth(5);
    EXPECT_EQ(enemy->GetHealth(), 15);
    enemy->AddStats(2, 3, 1);
    EXPECT_EQ(enemy->BlockInfo()->damage, 2);
    EXPECT_EQ(enemy->BlockInfo()->armor, 3);
    EXPECT_EQ(enemy->GetHealth(), 16);
    EXPECT_EQ(enemy->BlockInfo()->maxHealth, 10);
}

// SetHealth(0) is the death. The calls after it find the enemy at 0 and must not pay the kill, the
// fragment or the unseal again. Rising above 0 makes a new death possible, so going to 3 and back
// to 0 counts a second time.
TEST_F(EnemyStats, AnEnemyDiesOnceHoweverOftenItIsHit) {
    auto sealer = MakeEnemy(eEnemyType::Sealer, 0, 5);
    const int before = KilledCount();
    sealer->SetHealth(0);
    sealer->SetHealth(-3);
    sealer->TakeDamage(4);
    sealer->ExpectedHitDamage(2);
    sealer->TakeDamageUseExpectedDamage();
    EXPECT_EQ(sealer->GetHealth(), 0);
    EXPECT_EQ(sealer->expectedHp, 0);
    EXPECT_EQ(KilledCount(), before + 1);
    EXPECT_EQ(ViewOf(*sealer).fragments, 1);
    EXPECT_EQ(hero.unseals, 1);

    // Brought back and killed again, it dies again.
    sealer->IncreaseHealth(3);
    sealer->IncreaseHealth(-3);
    EXPECT_EQ(KilledCount(), before + 2);
    EXPECT_EQ(hero.unseals, 2);
}

// The stored value is 0 too once the getter has run, so code that reads the record directly sees
// the same number.
TEST_F(EnemyStats, ANegativeStoredArmourReadsAsZero) {
    auto enemy = MakeEnemy(eEnemyType::Regular, -2, 5);
    EXPECT_EQ(enemy->GetArmor(), 0.0f);
    EXPECT_EQ(enemy->BlockInfo()->armor, 0);
}

} // namespace
} // namespace morvane::test
