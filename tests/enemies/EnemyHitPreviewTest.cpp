/*
 * Pins how a hit on an enemy is previewed and then applied. Each test builds an enemy with
 * MakeEnemy, sets up the fixture's board and hero, and calls ExpectedHitDamage, which leaves its
 * result in expectedArmor and expectedHp and can be repeated with the same outcome.
 * TakeDamageUseExpectedDamage then commits those stored numbers, so it has to follow a preview.
 * Effects that depend on the enemy surviving, such as debuffs and dark gifts, are checked after
 * the commit.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/game/TurnManager.h"

namespace morvane::test {
namespace {

class EnemyHitPreview : public EnemyWorld {};

// Seed 0 rolls 68, 64, 59, 93, 77, 81; seed 7 rolls 80, 85, 85, 61, 29, 49.
TEST_F(EnemyHitPreview, RollsEachPointAgainstTheEffectiveDurability) {
    // Points face a roll while armour is left. A roll below the durability holds the piece, a
    // higher one breaks it, and the point is absorbed either way. In the first row 68, 64 and 59
    // stay under 70, then 93 and 77 break the two pieces, so health stays 10. With seed 7 the
    // rolls 80 and 85 break both pieces at once, and the other two of the 4 points take health to
    // 8.
    struct Case {
        const char* name;
        int seed;
        float durability;
        int armor, health, damage;
        int expectedArmor, expectedHp;
        bool dies;
    };
    const Case cases[] = {
        {"three held, the fourth and fifth break both pieces", 0, 70, 2, 10, 5, 0, 10, false},
        {"the only piece breaks, the rest reaches health", 0, 50, 1, 10, 5, 0, 6, false},
        {"break, two held, break", 0, 65, 2, 10, 4, 0, 10, false},
        {"durability 0 breaks at the first point", 0, 0, 1, 10, 3, 0, 8, false},
        {"the last piece holds", 0, 70, 2, 10, 4, 1, 10, false},
        {"another seed rolls other numbers", 7, 70, 2, 10, 4, 0, 8, false},
        {"no armour sends every point to health", 0, 70, 0, 10, 4, 0, 6, false},
        {"a hit of 0 changes nothing", 0, 0, 3, 5, 0, 3, 5, false},
        {"durability above 100 never breaks", 0, 101, 1, 5, 6, 1, 5, false},
        {"a hit through health kills", 0, 70, 0, 3, 5, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto enemy = MakeEnemy(eEnemyType::Regular, c.armor, c.health);
        // The seed lives in the enemy's record while the effective durability comes from its view,
        // so both must be set before the preview.
        enemy->BlockInfo()->durabilitySeed = c.seed;
        ViewOf(*enemy).durability = c.durability;
        enemy->ExpectedHitDamage(c.damage);
        EXPECT_EQ(enemy->expectedArmor, c.expectedArmor);
        EXPECT_EQ(enemy->expectedHp, c.expectedHp);
        EXPECT_EQ(enemy->IsExpectedDie(), c.dies);
        // Previewing again gives the same numbers, and the commit applies exactly them.
        enemy->ExpectedHitDamage(c.damage);
        EXPECT_EQ(enemy->expectedHp, c.expectedHp);
        enemy->TakeDamageUseExpectedDamage();
        EXPECT_EQ(enemy->BlockInfo()->armor, c.expectedArmor);
        EXPECT_EQ(enemy->GetHealth(), c.expectedHp);
        EXPECT_EQ(enemy->IsDead(), c.dies);
    }
}

// A protection swallows the hit whole, but the uppercut's 2 extra points do not always share its
// fate. A MeatShield, a mimic clone and an Armoured's top row stop all 3 + 2 points. Confused
// stops just the 3, so 10 - 2 = 8 is left. For a Dwarf striking a Chaotic the uppercut lifts the
// protection and all 5 land.
TEST_F(EnemyHitPreview, ProtectionsTakeTheWholeHit) {
    struct Case {
        const char* name;
        eEnemyType type;
        int row;
        bool uppercut;
        int expectedHp; // of 10, armour 0, a hit of 3
        // The members from here on have defaults, so a row lists values only up to the last one it
        // changes.
        bool meatShield = false;
        bool mimicClone = false;
        bool confused = false;
        int turn = 1;
        eRaceType race = eRaceType::Human;
    };
    const Case cases[] = {
        {"a plain hit", eEnemyType::Regular, 0, false, 7},
        {"an uppercut adds 2", eEnemyType::Regular, 0, true, 5},
        {"a skull behind a MeatShield", eEnemyType::Regular, 0, false, 10, true},
        {"an uppercut on a skull behind a MeatShield", eEnemyType::Regular, 0, true, 10, true},
        {"a MeatShield guards skulls, not special enemies", eEnemyType::Boss, 0, false, 7, true},
        {"a MimicGrove while a clone stands", eEnemyType::MimicGrove, 0, false, 10, false, true},
        {"an uppercut on a MimicGrove while a clone stands", eEnemyType::MimicGrove, 0, true, 10, false,
         true},
        {"a MimicGrove without clones", eEnemyType::MimicGrove, 0, false, 7},
        {"an Armoured in the top row", eEnemyType::Armoured, 5, false, 10},
        {"an uppercut on an Armoured in the top row", eEnemyType::Armoured, 5, true, 10},
        {"an Armoured below the top row", eEnemyType::Armoured, 4, false, 7},
        {"Confused in turn 5", eEnemyType::Regular, 0, false, 10, false, false, true, 5},
        {"an uppercut under Confused deals its 2", eEnemyType::Regular, 0, true, 8, false, false, true, 5},
        {"Confused from turn 6 on", eEnemyType::Regular, 0, false, 7, false, false, true, 6},
        {"a Dwarf against a Chaotic", eEnemyType::Chaotic, 0, false, 10, false, false, false, 1,
         eRaceType::Drawf},
        {"a Dwarf's uppercut on a Chaotic", eEnemyType::Chaotic, 0, true, 5, false, false, false, 1,
         eRaceType::Drawf},
        {"a Dwarf against another kind", eEnemyType::Boss, 0, false, 7, false, false, false, 1,
         eRaceType::Drawf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Board, flasks, race and turn count outlive a row, so each is set again; a MeatShield
        // left from an earlier row would go on guarding the next skull.
        board.enemies.clear();
        if (c.meatShield)
            MakeEnemy(eEnemyType::MeatShield, 0, 10, 3);
        board.mimicClone = c.mimicClone;
        hero.flasks.clear();
        if (c.confused)
            hero.flasks.insert(static_cast<int>(eFlask::Confused));
        hero.race = c.race;
        TurnManager::Instance().SetTurnCount(c.turn);
        auto enemy = MakeEnemy(c.type, 0, 10, c.row);
        enemy->isSkullPenetrated = c.uppercut;
        enemy->ExpectedHitDamage(3);
        EXPECT_EQ(enemy->expectedHp, c.expectedHp);
        EXPECT_EQ(enemy->expectedArmor, 0);
    }
}

// The preview of 20 points goes beyond 2 armour and 10 health, so death is expected first.
// Clearing brings the expected values back to the real ones and also drops the uppercut flag, so
// its 2 extra points cannot leak into the next preview.
TEST_F(EnemyHitPreview, ClearingShowsTheCurrentStatsAgain) {
    auto enemy = MakeEnemy(eEnemyType::Regular, 2, 10);
    enemy->isSkullPenetrated = true;
    enemy->ExpectedHitDamage(20);
    ASSERT_TRUE(enemy->IsExpectedDie());
    enemy->ClearExpectedHitDamage();
    EXPECT_EQ(enemy->expectedArmor, 2);
    EXPECT_EQ(enemy->expectedHp, 10);
    EXPECT_EQ(enemy->ExpectedDamage(), 0);
    EXPECT_FALSE(enemy->isSkullPenetrated);
    EXPECT_FALSE(enemy->IsExpectedDie());
}

// The upgrade's poison takes no draw, while the Orc's shackles take one from 1 to 100: a 10
// succeeds and an 11 fails. The lists are compared in order, so Poison has to be added before
// Shackles.
TEST_F(EnemyHitPreview, ASurvivedHitBringsTheHerosHitEffects) {
    hero.upgrades.insert(eUpgradeType::Poison3Turns);
    hero.race = eRaceType::Orc;
    auto script = std::make_shared<platform::ScriptedRandom>();
    script->expectRange(1, 101, 10).expectRange(1, 101, 11);
    ScriptRandom(script);

    auto shackled = MakeEnemy(eEnemyType::Regular, 0, 10);
    shackled->ExpectedHitDamage(1);
    shackled->TakeDamageUseExpectedDamage();
    EXPECT_EQ(ViewOf(*shackled).debuffs, (std::vector<eDebuff>{eDebuff::Poison, eDebuff::Shackles}));

    auto poisoned = MakeEnemy(eEnemyType::Regular, 0, 10);
    poisoned->ExpectedHitDamage(1);
    poisoned->TakeDamageUseExpectedDamage();
    EXPECT_EQ(ViewOf(*poisoned).debuffs, (std::vector<eDebuff>{eDebuff::Poison}));

    // A killed enemy gets nothing and draws nothing.
    auto killed = MakeEnemy(eEnemyType::Regular, 0, 1);
    killed->ExpectedHitDamage(1);
    killed->TakeDamageUseExpectedDamage();
    EXPECT_TRUE(ViewOf(*killed).debuffs.empty());
    EXPECT_EQ(script->remaining(), 0u);
}

TEST_F(EnemyHitPreview, ADarkSantaThatSurvivesTurnsABlockIntoADarkGift) {
    board.darkGiftCandidates = 4;
    auto script = std::make_shared<platform::ScriptedRandom>();
    // The draw picks an index below the 4 candidates, and the block at index 2 becomes the gift.
    script->expectRange(0, 4, 2);
    ScriptRandom(script);
    auto santa = MakeEnemy(eEnemyType::DarkSanta, 0, 10);
    santa->ExpectedHitDamage(3);
    santa->TakeDamageUseExpectedDamage();
    EXPECT_EQ(board.darkGifts, (std::vector<int>{2}));

    // The first hit left 7 health, so these 10 points kill.
    santa->ExpectedHitDamage(10);
    santa->TakeDamageUseExpectedDamage();
    EXPECT_EQ(board.darkGifts.size(), 1u) << "a killed DarkSanta makes no gift";
}

} // namespace
} // namespace morvane::test
