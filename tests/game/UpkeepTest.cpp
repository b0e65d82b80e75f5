/*
 * Drives the start of a player turn on a continued run and checks what that upkeep changes on the
 * board and what it leaves alone. The fixture saves and continues a board with one regular skull,
 * and its helper puts a fresh player turn state into the turn manager and updates it once. The
 * tests set turn count, difficulty, perks and block states directly beforehand, then read the
 * results back from the block views, their block info and the event bus. Game state sits in shared
 * singletons, so the rows of a table run on what earlier rows left behind.
 */
#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/RunEnums.h"

namespace morvane::test {
namespace {

// The strings run from row 5 down to row 0, so the single skull stands at row 0, column 0, where
// Skull() looks for it.
const std::array<std::string, 6> kOneSkull = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eccccc"};

class UpkeepTest : public GameScreenWorld {
protected:
    void SetUp() override {
        GameScreenWorld::SetUp();
        SaveRunWithBoard(kOneSkull, 3);
        Continue();
    }
    // One upkeep of an announced-looking turn, without the announcement's settle wait.
    void Upkeep() {
        // The turn is set to the player's before the state goes in, and a single Update runs the
        // upkeep to its end: the tests read their results right after it, without stepping a
        // frame.
        TurnManager& turns = TurnManager::Instance();
        turns.SetCurrentTurn(eTurnType::Player);
        turns.SetState(std::make_shared<PlayerTurnState>(false));
        turns.Update();
    }
    // The cast gives null for a block that is no enemy, and the result is dereferenced at once, so
    // row 0, column 0 must hold a skull whenever this is called.
    EnemyBlockInfo& Skull() {
        return *std::dynamic_pointer_cast<EnemyBlockInfo>(ViewAt(0, 0).GetBlock()->blockInfo);
    }
};

TEST_F(UpkeepTest, AStandingSkullBecomesReadyUnlessHeldBack) {
    struct Case {
        const char* name;
        bool clone;
        int damage;
        bool unexpected;
        int turn;
        eEnemyState after;
    };
    const eEnemyState R = eEnemyState::ready_for_attack, S = eEnemyState::stand_by;
    // The turn limit of Unexpected lies between 5 and 6, and it binds regular skulls only: the
    // clone with damage 1 is ready at turn 3 despite the perk. A clone with damage 0 stays at
    // stand_by even at turn 9 with no perk.
    const Case cases[] = {
        {"a regular skull", false, 2, false, 3, R},
        {"Unexpected holds it back through turn 5", false, 2, true, 5, S},
        {"and lets it go at turn 6", false, 2, true, 6, R},
        {"a MimicGrove clone that hits is ready even so", true, 1, true, 3, R},
        {"a clone without damage never is", true, 0, false, 9, S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one skull and one hero, so clone mark, damage, perk, turn and state are
        // written anew each time; otherwise a skull made ready by one row would still be ready in
        // the next.
        Skull().isMimicGroveClone = c.clone;
        Skull().damage = c.damage;
        HeroRecord().classInfo->flaskInfos[0]->perkId = c.unexpected ? int(eFlask::Unexpected) : -1;
        TurnManager::Instance().SetTurnCount(c.turn);
        ViewAt(0, 0).SetEnemyState(S);
        Upkeep();
        EXPECT_EQ(ViewAt(0, 0).EnemyState(), c.after);
    }
}

TEST_F(UpkeepTest, BuffsCountDownAndFlameAndFreezeLastWhileTheirEnemyStands) {
    BlockBehaviour& coin = ViewAt(1, 1);
    coin.AddBuff(std::make_shared<BuffInfo>(eBuff::BoostGold, 1));
    BlockBehaviour& other = ViewAt(1, 2);
    other.AddBuff(std::make_shared<BuffInfo>(eBuff::BoostGold, 2));
    // The flame has duration 3, yet one upkeep removes it: with no Flaming enemy on the board the
    // remaining duration does not count.
    ViewAt(2, 2).AddDebuff(std::make_shared<DebuffInfo>(eDebuff::Flame, 1, 3));
    ViewAt(2, 3).AddDebuff(std::make_shared<DebuffInfo>(eDebuff::Freeze, 3));
    Upkeep();
    EXPECT_FALSE(coin.HasBuff(eBuff::BoostGold)) << "duration 1 ends at the next upkeep";
    ASSERT_TRUE(other.HasBuff(eBuff::BoostGold));
    EXPECT_EQ(other.GetBuff(eBuff::BoostGold)->Duration, 1);
    ASSERT_EQ(other.GetBlock()->blockInfo->buffInfos.size(), 1u);
    EXPECT_EQ(other.GetBlock()->blockInfo->buffInfos[0]->duration, 1) << "the save keeps what is left";
    EXPECT_FALSE(ViewAt(2, 2).HasDebuff(eDebuff::Flame)) << "no Flaming on the board";
    EXPECT_FALSE(ViewAt(2, 3).HasDebuff(eDebuff::Freeze)) << "no Freeze on the board";
    EXPECT_TRUE(ViewAt(2, 2).GetBlock()->blockInfo->debuffInfos.empty());
}

// While a Flaming and a Freeze stand, their effects count down from one enemy turn to the
// next: the upkeep between and its snapshot keep what is left.
TEST_F(UpkeepTest, FlameAndFreezeCountDownAcrossUpkeepsWhileTheirEnemyStands) {
    TearDown();
    SetUp();
    // The fixture's board has no special enemies, and on it an upkeep would remove both effects at
    // once. This second save adds their two enemies and is continued in its place.
    SaveRunWithBoard(kOneSkull, 3, eEnemyState::stand_by,
                     {{3, 3, eEnemyType::Flaming}, {4, 4, eEnemyType::Freeze}});
    Continue();
    struct Case {
        const char* name;
        int row, col;
        eDebuff type;
        int damage, duration;
        int enemyTurns; // until it has gone
    };
    // The two effects count differently: a flame of duration 3 is gone after three enemy turns,
    // while a freeze of duration 1 outlasts the first and goes at the second.
    const Case cases[] = {{"a flame burns for three enemy turns", 0, 0, eDebuff::Flame, 1, 3, 3},
                          {"a freeze thaws at the second enemy turn", 1, 1, eDebuff::Freeze, 0, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockBehaviour& view = ViewAt(c.row, c.col);
        view.AddDebuff(std::make_shared<DebuffInfo>(c.type, c.damage, c.duration));
        int enemyTurns = 0;
        // The limit of 10 ends the loop should an effect never go, and the count then fails the
        // comparison below.
        while (view.HasDebuff(c.type) && enemyTurns < 10) {
            // Holding the pointer keeps the effect readable after ApplyEffect, even if that call
            // takes it off the block.
            std::shared_ptr<Debuff> effect = view.GetDebuff(c.type);
            effect->ApplyEffect(view);
            ++enemyTurns;
            // Read between the enemy turn and the upkeep, so that a change made by the upkeep
            // alone shows up.
            const int left = effect->info->duration;
            Upkeep();
            if (view.HasDebuff(c.type)) {
                EXPECT_EQ(effect->info->duration, left) << "the upkeep keeps the count";
                ASSERT_EQ(view.GetBlock()->blockInfo->debuffInfos.size(), 1u);
                EXPECT_EQ(view.GetBlock()->blockInfo->debuffInfos[0]->duration, left);
            }
        }
        EXPECT_EQ(enemyTurns, c.enemyTurns);
    }
}

TEST_F(UpkeepTest, TheBeginnersEscapeIsOfferedOnceOnEasyFromTurn150) {
    int offers = 0;
    Events::Subscribe<eEventType::ESCAPE_FROM_BEGINNER>(
        EventHandler<>::Keyed(this, &kTag, [&offers](short) { ++offers; }));
    struct Case {
        eDifficulty difficulty;
        int turn;
        int offersAfter;
    };
    // The count runs on through the rows, so their order matters: turn 149 is too early, Normal
    // gets no offer at 150, Easy gets the first one at 150, and 151 must not add a second.
    const Case cases[] = {{eDifficulty::Easy, 149, 0},
                          {eDifficulty::Normal, 150, 0},
                          {eDifficulty::Easy, 150, 1},
                          {eDifficulty::Easy, 151, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        GameManager::Instance().Difficulty = c.difficulty;
        TurnManager::Instance().SetTurnCount(c.turn);
        Upkeep();
        EXPECT_EQ(offers, c.offersAfter);
    }
}

TEST_F(UpkeepTest, AfterGameOverALeftoverUpkeepDoesNothing) {
    // Both subjects would change in a running game: the standing skull would become ready and the
    // buff of duration 1 would end. Unchanged values therefore show that the upkeep stopped early.
    GameManager::Instance().isGameOver = true;
    ViewAt(0, 0).SetEnemyState(eEnemyState::stand_by);
    ViewAt(1, 1).AddBuff(std::make_shared<BuffInfo>(eBuff::BoostGold, 1));
    Upkeep();
    EXPECT_EQ(ViewAt(0, 0).EnemyState(), eEnemyState::stand_by);
    EXPECT_TRUE(ViewAt(1, 1).HasBuff(eBuff::BoostGold));
    // The flag belongs to the shared GameManager, so it is put back before the test ends.
    GameManager::Instance().isGameOver = false;
}

} // namespace
} // namespace morvane::test
