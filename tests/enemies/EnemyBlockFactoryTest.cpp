/*
 * Checks how the next special enemy is chosen and kept waiting. The choice is a weighted draw:
 * kinds start at 10, and a drawn one falls to 1, which makes a repeat unlikely. Scripted random
 * numbers state both the range asked for and the answer, so each test also proves the total weight
 * at that moment. The chosen enemy is stored as a block in the manager and as a record in the run.
 * Rare kinds have weights but come in by a path without a draw.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/EnemyGameServices.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/game/TurnManager.h"

namespace morvane::test {
namespace {

class EnemyBlockFactoryTest : public EnemyWorld {
protected:
    // Init comes after the base fixture has loaded the tables and made the run, and gives each
    // test fresh weights. The script takes over the global random stream, so expectations must be
    // added before the call that draws.
    void SetUp() override {
        EnemyWorld::SetUp();
        factory().Init();
        script = std::make_shared<platform::ScriptedRandom>();
        ScriptRandom(script);
    }
    EnemyBlockFactory& factory() { return EnemyBlockFactory::Instance(); }
    int Weight(eEnemyType type) { return factory().enemyTypeWeights.at(type); }
    // Gives -1 when nothing is waiting.
    int WaitingId() {
        auto& waiting = SpecialEnemyManager::Instance().waitingSpecialBlock;
        return waiting ? waiting->BlockInfo()->id : -1;
    }
    std::shared_ptr<platform::ScriptedRandom> script;
};

TEST_F(EnemyBlockFactoryTest, EveryKindStartsAtTenAndAChosenOneFallsToOne) {
    EXPECT_EQ(factory().enemyTypeWeights.size(), 39u) << "the rare kinds are weighed too";
    EXPECT_EQ(Weight(eEnemyType::PumpkinKing), 10);
    struct Case {
        const char* name;
        int total, draw;
        eEnemyType chosen;
    };
    // The cases build on each other and must stay in order. 37 kinds of weight 10 make 370; the 2
    // rare ones are left out. Drawing Boss takes 9 off, giving 361, and Boss now covers point 0
    // alone. Drawing it again changes nothing, so point 1 is Spiked, which leaves 352 with 351 as
    // the last point.
    const Case cases[] = {
        {"the first point of 370 is the first kind", 370, 0, eEnemyType::Boss},
        {"the chosen kind now weighs 1 of 361", 361, 0, eEnemyType::Boss},
        {"and the next point is the next kind", 361, 1, eEnemyType::Spiked},
        {"the last point is the last candidate before the rare kinds", 352, 351, eEnemyType::Blitter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script->expectRange(0, c.total, c.draw);
        EXPECT_EQ(factory().GetNextEnemyType(), c.chosen);
        EXPECT_EQ(Weight(c.chosen), 1);
    }
    EXPECT_EQ(Weight(eEnemyType::Golden), 10);
    factory().Init();
    EXPECT_EQ(Weight(eEnemyType::Boss), 10) << "a new visit of the game screen starts again";
}

TEST_F(EnemyBlockFactoryTest, AGivenIdStillLowersTheWeightOfTheDrawnKind) {
    // Point 10 falls into the second span, 10 to 19, which is Spiked. The draw is made and lowers
    // that weight even though the given id, 120, decides who waits.
    script->expectRange(0, 370, 10);
    factory().CreateSpecialEnemyBlock(120);
    EXPECT_EQ(WaitingId(), 120);
    EXPECT_EQ(Weight(eEnemyType::Spiked), 1);
    EXPECT_EQ(Weight(eEnemyType::Vengeful), 10);
    // Both places must hold the same record object, so that a change to the waiting enemy is also
    // a change to the saved run.
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->waitingSpecialEnemyInfo,
              SpecialEnemyManager::Instance().waitingSpecialBlock->BlockInfo());
}

TEST_F(EnemyBlockFactoryTest, IntimidatingRedrawsTheRacesMortalEnemyOnFiftyOrMore) {
    hero.flasks.insert(static_cast<int>(eFlask::Intimidating));
    hero.race = eRaceType::Elf; // its mortal enemy is the Poisonous (108)
    struct Case {
        const char* name;
        int roll;
        int waiting;
    };
    const Case cases[] = {{"49 keeps it", 49, 108}, {"50 replaces it", 50, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        factory().Init();
        // Point 85 lies in the ninth span, 80 to 89, which is the Poisonous. The second range ends
        // before 101, so the roll is 1 to 100. From 50 on a new draw follows, over 361 because the
        // Poisonous already weighs 1, and point 0 gives Boss (100).
        script->expectRange(0, 370, 85).expectRange(1, 101, c.roll);
        if (c.roll >= 50)
            script->expectRange(0, 361, 0);
        factory().CreateSpecialEnemyBlock(-1);
        EXPECT_EQ(WaitingId(), c.waiting);
        EXPECT_EQ(Weight(eEnemyType::Poisonous), 1);
        EXPECT_EQ(script->remaining(), 0u);
    }
    // Without the perk nothing is rolled.
    hero.flasks.clear();
    // The weights were not reset after the last case, where the Poisonous and Boss each lost 9,
    // hence 370 - 18 = 352. The hero is still an Elf and 108 still the mortal enemy, so the
    // missing roll is due to the missing perk.
    script->expectRange(0, 352, 0);
    factory().CreateSpecialEnemyBlock(108);
    EXPECT_EQ(WaitingId(), 108);
}

TEST_F(EnemyBlockFactoryTest, ARareEnemyReplacesTheWaitingOneWithoutADraw) {
    // This draw puts Boss in the waiting place first. The rare enemy must then push it out, with
    // no second draw scripted.
    script->expectRange(0, 370, 0);
    factory().CreateSpecialEnemyBlock(-1);
    factory().CreateRareSpecialEnemyBlock(eEnemyType::DarkSanta);
    EXPECT_EQ(WaitingId(), 138);
    auto record = GameManager::Instance().GetDungeonInfo()->waitingSpecialEnemyInfo;
    ASSERT_TRUE(record);
    EXPECT_TRUE(std::dynamic_pointer_cast<DarkSantaBlockInfo>(record));
    EXPECT_TRUE(record->isRare);
    EXPECT_EQ(script->remaining(), 0u);
}

TEST_F(EnemyBlockFactoryTest, NewRecordsAreEmptyEnemiesOfTheirKind) {
    struct Case {
        int id;
        bool rare;
    };
    for (const Case c : {Case{0, false}, Case{131, false}, Case{137, true}, Case{138, true}}) {
        SCOPED_TRACE(c.id);
        // Both overloads, with and without a cell, must fill the shared fields alike. Health stays
        // at 0 here, so code that puts such a record straight on a board has to set it.
        for (auto info : {factory().CreateEnemyBlockInfo(c.id), factory().CreateEnemyBlockInfo(c.id, 4, 2)}) {
            EXPECT_EQ(info->blockType, static_cast<int>(eBlockType::enemy));
            EXPECT_EQ(info->id, c.id);
            EXPECT_EQ(info->enemyType, c.id);
            EXPECT_EQ(info->countdown, 5);
            EXPECT_EQ(info->isRare, c.rare);
            EXPECT_EQ(info->health, 0);
        }
        EXPECT_EQ(factory().CreateEnemyBlockInfo(c.id, 4, 2)->row, 4);
        EXPECT_EQ(factory().CreateEnemyBlockInfo(c.id, 4, 2)->col, 2);
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<PumpkinKingEnemyBlockInfo>(factory().CreateEnemyBlockInfo(137)));
}

TEST_F(EnemyBlockFactoryTest, ASavedWaitingIdWithoutAKindIsReportedAndDrawnInstead) {
    expectError("unknown special enemy id 777");
    // The unknown id is dropped and the draw decides: point 20 opens the third span, which belongs
    // to 102.
    script->expectRange(0, 370, 20);
    factory().CreateSpecialEnemyBlock(777);
    EXPECT_EQ(WaitingId(), 102);
}

TEST_F(EnemyBlockFactoryTest, TheRunsScheduleAndItsEndReachTheEnemies) {
    // Connects the run's turn and reset events to the enemies for as long as it lives, so it must
    // exist before the turn is counted.
    EnemyGameServices services;
    TurnManager::Instance().SetRareDraw([] { return 0.9; });
    // Keeps the ordinary schedule from falling due on the single turn counted here. The step from
    // 79 to 80 is then what brings the rare enemy, and the fixed draw of 0.9 selects 137.
    GameManager::Instance().GetDungeonInfo()->specialEnemyAppearenceCountDown = 10;
    TurnManager::Instance().SetTurnCount(79);
    TurnManager::Instance().IncreaseCount();
    EXPECT_EQ(WaitingId(), 137) << "every 80th turn brings a rare enemy";
    GameManager::Instance().Reset();
    EXPECT_FALSE(SpecialEnemyManager::Instance().waitingSpecialBlock) << "the end of a run forgets it";
}

} // namespace
} // namespace morvane::test
