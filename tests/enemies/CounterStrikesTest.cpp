/*
 * Tests the effects around the enemies' attack: thorns and blunt from the hero's side, poison,
 * curses and the Vampire's healing from the enemies' side, then growth that stops at INT_MAX and
 * the Vengefuls' gain from dead skulls. The table tests rebuild the world for each case, set up
 * the enemies by hand, call one step of the turn manager directly and compare the result. One test
 * runs a whole turn instead, to show that a hit on health triggers the effects. In the thorns,
 * blunt, poison and curse tests an enemy on stand-by does nothing and takes nothing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "EnemyTurnFixture.h"
#include "enemies/special/SpecialEnemyVampire.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "hero/effects/HeroDebuffs.h"

namespace morvane::test {
namespace {

class CounterStrikesTest : public EnemyTurnWorld {};

const std::array<std::string, 6> kCoins = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"};

// Thorns strike every ready enemy with damage, attacker or not; the dead pay out by kind.
TEST_F(CounterStrikesTest, ThornsKillAndPayOut) {
    struct Case {
        const char* name;
        eEnemyType type;
        int countOfReliquary;
        eDebuff debuff;
        int damage, health;
        bool ready;
        bool dies;
        int gold, exp, reliquaries;
    };
    const Case cases[] = {
        {"a frozen ready skull with 2 health dies", eEnemyType::Regular, 0, eDebuff::Freeze, 2, 2, true, true,
         0, 1, 0},
        {"a shackled one too", eEnemyType::Regular, 0, eDebuff::Shackles, 2, 2, true, true, 0, 1, 0},
        {"a ready enemy of damage 0 takes no thorns", eEnemyType::Regular, 0, eDebuff::None, 0, 2, true,
         false, 0, 0, 0},
        {"a skull on stand-by is spared", eEnemyType::Regular, 0, eDebuff::None, 2, 2, false, false, 0, 0, 0},
        {"a Lich that never came back: 5 experience, no gold, a reliquary", eEnemyType::Lich, 0,
         eDebuff::None, 2, 2, true, true, 0, 5, 1},
        {"a Lich that came back: only the reliquary", eEnemyType::Lich, 1, eDebuff::None, 2, 2, true, true, 0,
         0, 1},
        {"any other kind: 10 gold then 5 experience", eEnemyType::Boss, 0, eDebuff::None, 2, 2, true, true,
         10, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(&c == cases);
        FixRolls(50, 1.0f);
        // A regular skull is part of the picture, while the other kinds come from the list, so two
        // boards are needed to put either at (0, 2).
        if (c.type == eEnemyType::Regular)
            MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cceccc"});
        else
            MakeBoard(kCoins, {{0, 2, c.type}});
        HeroWith(1.0f, 100, 0, 2);
        EnemyBlock& enemy = EnemyAt(0, 2);
        enemy.BlockInfo()->damage = c.damage;
        enemy.BlockInfo()->health = c.health;
        enemy.BlockInfo()->countOfReliquary = c.countOfReliquary;
        ViewAt(0, 2).SetEnemyState(c.ready ? eEnemyState::ready_for_attack : eEnemyState::stand_by);
        if (c.debuff != eDebuff::None)
            AddDebuff(ViewAt(0, 2), c.debuff);
        // The model is held here because a kill takes it off the board and a refill puts another
        // block in the cell; its death is still read from it after the strike.
        auto model = std::dynamic_pointer_cast<EnemyBlock>(ViewAt(0, 2).block);

        manager->DamageAttackers();
        EXPECT_EQ(model->IsDead(), c.dies);
        // Thorns of 2 bring 2 health to 0. With a kill the flag is down straight after the strike,
        // and up again once the frames below have let payouts and refill finish.
        EXPECT_EQ(manager->readyToAttack, !c.dies) << "a kill waits for its refill";
        if (!c.dies) {
            EXPECT_EQ(model->GetHealth(), c.damage > 0 && c.ready ? c.health - 2 : c.health);
        }
        stepFrames(120);
        EXPECT_EQ(movers.Count(eMoverType::coin), c.gold);
        EXPECT_EQ(movers.Count(eMoverType::exp), c.exp);
        EXPECT_EQ(ReliquaryAt(0, 2) != nullptr, c.reliquaries == 1);
        EXPECT_TRUE(manager->readyToAttack) << "the refill settled";
        EXPECT_NE(Board::Instance().GetBlockBehaviour(0, 2), nullptr);
    }
}

TEST_F(CounterStrikesTest, BluntWeakensReadyEnemiesDownToOne) {
    struct Case {
        const char* name;
        eEnemyType type;
        int damage;
        bool ready;
        int after, weakened;
    };
    // Blunt is 5: a Boss goes from 9 to 4, a skull from 2 to 1 and not to -3. Damage 1 has nothing
    // to give, so it is neither changed nor counted.
    const Case cases[] = {
        {"blunt 5 leaves damage 2 at 1", eEnemyType::Regular, 2, true, 1, 1},
        {"damage 1 is left alone", eEnemyType::Regular, 1, true, 1, 0},
        {"a skull on stand-by is left alone", eEnemyType::Regular, 7, false, 7, 0},
        {"a PumpkinKing is never weakened", eEnemyType::PumpkinKing, 9, true, 9, 0},
        {"a DarkSanta is never weakened", eEnemyType::DarkSanta, 9, true, 9, 0},
        {"another special kind is", eEnemyType::Boss, 9, true, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(&c == cases);
        if (c.type == eEnemyType::Regular)
            MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "ecccce"});
        else
            MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "ccccce"}, {{0, 0, c.type}});
        HeroWith(1.0f, 100, 0, 0, 5);
        EnemyAt(0, 0).BlockInfo()->damage = c.damage;
        ViewAt(0, 0).SetEnemyState(c.ready ? eEnemyState::ready_for_attack : eEnemyState::stand_by);
        // The bystander at (0, 5) is on both boards. Damage 1 keeps it out of the count whatever
        // its state, so the result speaks for (0, 0) alone.
        EnemyAt(0, 5).BlockInfo()->damage = 1;
        EXPECT_EQ(manager->ReduceEnemiesAttack(), c.weakened);
        EXPECT_EQ(EnemyAt(0, 0).BlockInfo()->damage, c.after);
        EXPECT_EQ(hud.bluntTexts, c.weakened) << "a blunt text for each weakened enemy only";
    }
}

// Only the first Poisonous in board order is asked, and only when it is ready.
TEST_F(CounterStrikesTest, APoisonousPoisonsOnlyWhenTheFirstIsReady) {
    struct Case {
        const char* name;
        bool firstReady, secondReady, alreadyPoisoned;
        int stack; // 0: not poisoned
    };
    const Case cases[] = {
        {"first on stand-by blocks the second", false, true, false, 0},
        {"first ready poisons", true, false, false, 1},
        {"a poisoned hero gets one more stack", true, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(&c == cases);
        // Row 0 comes first in board order, so (0, 1) is the one asked and (3, 0) adds nothing:
        // with both ready, a poisoned hero goes from stack 1 to 2, not 3.
        MakeBoard(kCoins, {{0, 1, eEnemyType::Poisonous}, {3, 0, eEnemyType::Poisonous}});
        ViewAt(0, 1).SetEnemyState(c.firstReady ? eEnemyState::ready_for_attack : eEnemyState::stand_by);
        ViewAt(3, 0).SetEnemyState(c.secondReady ? eEnemyState::ready_for_attack : eEnemyState::stand_by);
        if (c.alreadyPoisoned)
            hero->AddDebuff(std::make_shared<PoisonDebuff>());
        manager->ApplyPoisonousAndVampireHit();
        std::shared_ptr<Debuff> poison = hero->GetDebuff(eDebuff::Poison);
        EXPECT_EQ(poison ? poison->Stack : 0, c.stack);
        // The same figures must hold for poison the hero already had and for poison just given, so
        // a further stack leaves damage and duration alone.
        if (poison) {
            EXPECT_EQ(poison->info->damage, 3);
            EXPECT_EQ(poison->info->duration, INT_MAX);
        }
    }
}

TEST_F(CounterStrikesTest, DefilerAndUnfortunateCurseTheHeroWhenReady) {
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "stand-by");
        Fresh(!ready);
        MakeBoard(kCoins, {{0, 0, eEnemyType::Defiler}, {0, 1, eEnemyType::Unfortunate}});
        for (int col : {0, 1})
            ViewAt(0, col).SetEnemyState(ready ? eEnemyState::ready_for_attack : eEnemyState::stand_by);
        // Read before the hit: the Defiler's presence alone puts the armour's durability at 0,
        // while the two curses below need their enemies to be ready.
        EXPECT_EQ(hero->GetArmorDurability(), 0) << "a Defiler on the board, ready or not";
        manager->ApplyDefilerAndUnfortunateHit();
        EXPECT_EQ(bool(hero->GetDebuff(eDebuff::Fracture)), ready);
        EXPECT_EQ(bool(hero->GetDebuff(eDebuff::Unfortunate)), ready);
    }
}

// The Vampire heals by its damage, past its maximum, when the hit took health.
TEST_F(CounterStrikesTest, AReadyVampireHealsByItsDamage) {
    struct Case {
        int health, maxHealth, damage, after;
    };
    // 4 + 3 gives 7, over the maximum of 5, but at a full 5 nothing is added, so the maximum
    // decides whether to heal and not how far. The last row would pass INT_MAX and stops there.
    const Case cases[] = {{4, 5, 3, 7}, {5, 5, 3, 5}, {INT_MAX - 1, INT_MAX, 5, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        Fresh(&c == cases);
        MakeBoard(kCoins, {{2, 2, eEnemyType::Vampire}});
        EnemyBlock& vampire = EnemyAt(2, 2);
        vampire.BlockInfo()->health = c.health;
        vampire.BlockInfo()->maxHealth = c.maxHealth;
        vampire.BlockInfo()->damage = c.damage;
        manager->ApplyPoisonousAndVampireHit();
        EXPECT_EQ(vampire.GetHealth(), c.after);
    }
}

// Poisonous and Vampire act on a hit that takes health, in the turn's own order.
TEST_F(CounterStrikesTest, AHealthHitOfTheTurnBringsTheEffects) {
    FixRolls(50, 1.0f);
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eecccc"},
              {{1, 0, eEnemyType::Poisonous}, {1, 1, eEnemyType::Vampire}});
    for (int col : {0, 1})
        ViewAt(1, col).SetEnemyState(eEnemyState::ready_for_attack);
    // From 1 the Vampire ends at 3, so its damage is 2, and four enemies at 2 each account for the
    // 8 the hero loses.
    EnemyAt(1, 1).BlockInfo()->health = 1;
    HeroWith(0.0f, 50);
    RunTurn();
    EXPECT_EQ(endTurns, 1);
    EXPECT_EQ(hero->GetHealth(), 50 - 8);
    EXPECT_TRUE(hero->GetDebuff(eDebuff::Poison));
    EXPECT_EQ(EnemyAt(1, 1).GetHealth(), 3) << "the Vampire healed by its damage";
}

TEST_F(CounterStrikesTest, EnemyGrowthSaturates) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eccccc"});
    EnemyBlock& skull = EnemyAt(0, 0);
    // Each value starts so close to the top that adding 5 would overflow an int, which is
    // undefined behaviour for a signed type; the sum has to be limited before it is stored.
    skull.BlockInfo()->damage = INT_MAX - 1;
    skull.BlockInfo()->armor = INT_MAX;
    skull.BlockInfo()->health = INT_MAX - 2;
    skull.AddStats(5, 5, 5);
    EXPECT_EQ(skull.BlockInfo()->damage, INT_MAX);
    EXPECT_EQ(skull.BlockInfo()->armor, INT_MAX);
    EXPECT_EQ(skull.GetHealth(), INT_MAX);
    skull.Heal(10);
    EXPECT_EQ(skull.GetHealth(), skull.BlockInfo()->maxHealth);
}

} // namespace
} // namespace morvane::test

namespace morvane::test {
namespace {

// A regular skull's block that goes because it died feeds every Vengeful on the board.
TEST_F(CounterStrikesTest, ADeadSkullFeedsTheVengefuls) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eecccc"},
              {{2, 0, eEnemyType::Vengeful}, {2, 1, eEnemyType::Vengeful}});
    EnemyBlock& dead = EnemyAt(0, 0);
    EnemyBlock& alive = EnemyAt(0, 1);
    // Health is set to 0 without a strike, and the event is sent while both skulls still stand on
    // the board, so what is tested is how the event is handled: a dead skull counts, a living one
    // does not.
    dead.BlockInfo()->health = 0;
    // As the board sends it: the board's own model type.
    Events::Send<eEventType::ENEMY_BLOCK_BEHAVIOUR_DESTROY>(static_cast<Block*>(&dead));
    EXPECT_EQ(EnemyAt(2, 0).BlockInfo()->damage, 3);
    EXPECT_EQ(EnemyAt(2, 1).BlockInfo()->damage, 3);
    Events::Send<eEventType::ENEMY_BLOCK_BEHAVIOUR_DESTROY>(static_cast<Block*>(&alive));
    EXPECT_EQ(EnemyAt(2, 0).BlockInfo()->damage, 3) << "a skull that left alive gives nothing";
}

} // namespace
} // namespace morvane::test
