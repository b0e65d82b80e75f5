/*
 * Kills a PumpkinKing beside a known set of enemies and checks who receives its damage, armour and
 * health, with the random draws scripted so that each outcome is fixed. A table row gives the
 * number of candidates, the draws and the gain expected for each candidate. The script must be
 * installed before the king's health reaches 0, because the draws are taken during that call.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/special/SpecialEnemyPumpkinKing.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane::test {
namespace {

class RareKindsTest : public EnemyWorld {};

// A dying PumpkinKing hands its damage, armour and health to the enemies the move leaves alive.
TEST_F(RareKindsTest, PumpkinKingDistributesToTheSurvivors) {
    struct Gain {
        int damage, armor, health;
    };
    struct Case {
        const char* name;
        int candidates;
        int killedByMove; // more enemies whose expected health is 0
        // One shuffle key per candidate, in board order; the lowest key comes first. Keys 0.4,
        // 0.1, 0.9, 0.2 give the order 1, 3, 0, 2, so candidate 1 takes damage, 3 armour, 0
        // health, and 2 gets nothing.
        std::vector<float> keys;
        float r;                 // the split draw of two candidates (unused otherwise)
        std::vector<Gain> gains; // by candidate, in board order
    };
    const Case cases[] = {
        {"nobody left: nothing", 0, 2, {}, 0, {}},
        {"one takes all three", 1, 1, {0.3f}, 0, {{4, 5, 6}}},
        {"two, r above 0.5: the first in the shuffle takes damage and armour",
         2,
         0,
         {0.2f, 0.7f},
         0.6f,
         {{4, 5, 0}, {0, 0, 6}}},
        {"two, r at 0.5: the second does", 2, 0, {0.2f, 0.7f}, 0.5f, {{0, 0, 6}, {4, 5, 0}}},
        {"two, the shuffle reversed", 2, 0, {0.9f, 0.1f}, 0.6f, {{0, 0, 6}, {4, 5, 0}}},
        {"four: three random ones get one stat each",
         4,
         0,
         {0.4f, 0.1f, 0.9f, 0.2f},
         0,
         {{0, 0, 6}, {4, 0, 0}, {0, 0, 0}, {0, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.enemies.clear();
        auto king =
            std::dynamic_pointer_cast<SpecialEnemyPumpkinKing>(MakeEnemy(eEnemyType::PumpkinKing, 0, 1));
        ASSERT_TRUE(king);
        king->PumpkinKingInfo()->distributeDamage = 4;
        king->PumpkinKingInfo()->distributeArmor = 5;
        king->PumpkinKingInfo()->distributeHealth = 6;
        std::vector<std::shared_ptr<EnemyBlock>> survivors;
        for (int i = 0; i < c.candidates; ++i) {
            survivors.push_back(MakeEnemy(eEnemyType::Regular, 1, 2));
            survivors.back()->ClearExpectedHitDamage();
        }
        // These still have health 2 and stand on the board; only expectedHp marks them as dying.
        // No keys are scripted for them, so they must be left out before the shuffle.
        for (int i = 0; i < c.killedByMove; ++i)
            MakeEnemy(eEnemyType::Regular, 1, 2)->expectedHp = 0;

        auto script = std::make_shared<platform::ScriptedRandom>();
        for (float key : c.keys)
            script->expectValue(key);
        // Queued after both keys, since the split is drawn once the order is known.
        if (c.candidates == 2)
            script->expectValue(c.r);
        ScriptRandom(script);
        king->expectedHp = 0;
        king->SetHealth(0); // the death hands the stats on

        for (size_t i = 0; i < survivors.size(); ++i) {
            SCOPED_TRACE(i);
            const EnemyBlockInfo& info = *survivors[i]->BlockInfo();
            EXPECT_EQ(info.damage, c.gains[i].damage);
            EXPECT_EQ(info.armor, 1 + c.gains[i].armor);
            EXPECT_EQ(info.health, 2 + c.gains[i].health) << "health may pass the maximum";
            EXPECT_EQ(info.maxHealth, 2);
        }
        // A draw left over would mean that the king took fewer than the row expects, for example
        // by skipping a candidate.
        EXPECT_EQ(script->remaining(), 0u);
    }
}

} // namespace
} // namespace morvane::test
