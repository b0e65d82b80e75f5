/*
 * Runs the enemy turn controller against a real board and hero and checks what each part of a turn
 * leaves behind. Some tests call one step directly, such as Attack, CalculateDamage or EndTurn;
 * others start a turn and step frames through settling, the dim, the flying hit text and the end
 * callback. The steps share the manager's counters: Attack gathers the hit, the mean piercing and
 * the armour-ignoring share, and the delivery splits the hit into absorbed and remaining damage.
 * Rolls are fixed or scripted beforehand, so the expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <climits>

#include "EnemyTurnFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventDispatcher.h"
#include "hero/effects/HeroDebuffs.h"
#include "platform/services/Haptics.h"

namespace morvane::test {
namespace {

// The last string is row 0, so the skulls stand at (0,0), (0,1) and (0,2).
const std::array<std::string, 6> kThreeSkulls = {
    "cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eeeccc",
};

class EnemyTurnTest : public EnemyTurnWorld {};

// Each way the combined hit is delivered, from the start of the turn to its one onEndTurn.
TEST_F(EnemyTurnTest, AWholeTurnDeliversTheHitAndEndsOnce) {
    // Only whole pieces absorb, but any armour above 0 is enough for thorns. With 0.5 nothing is
    // absorbed, all 6 points reach health (20 - 6 = 14), and the skull loses 2 of its 3 health.
    // With 2 pieces of durability 0 the first two points break one each and the other 4 go
    // through, which leaves 16.
    struct Case {
        const char* name;
        float armor;
        int durability, thorns;
        float armorAfter;
        int healthAfter;
        TransformWithAnimCurve::eType flight;
        int skullHealthAfter;
        std::vector<std::string> shown; // what the display was asked to show, in order
    };
    // Three skulls of damage 2 and health 3 strike for 6.
    const Case cases[] = {
        {"no armour: straight to health, no counter-strike",
         0.0f,
         0,
         2,
         0.0f,
         14,
         TransformWithAnimCurve::eType::TO_HEALTH,
         3,
         {"damage -6"}},
        {"half a piece: nothing absorbed, still struck back",
         0.5f,
         0,
         2,
         0.5f,
         14,
         TransformWithAnimCurve::eType::TO_SHIELD_HEALTH,
         1,
         {"absorbed 0", "damage -6"}},
        {"armour that never breaks takes all",
         1.0f,
         100,
         0,
         1.0f,
         20,
         TransformWithAnimCurve::eType::TO_SHIELD,
         3,
         {"absorbed 6"}},
        {"armour that always breaks: 2 absorbed, 4 through",
         2.0f,
         0,
         0,
         0.0f,
         16,
         TransformWithAnimCurve::eType::TO_SHIELD_HEALTH,
         3,
         {"broken 2", "damage -4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(&c == cases);
        // A roll of 50 holds against durability 100 and breaks against durability 0, so one fixed
        // roll serves all rows.
        FixRolls(50, 1.0f);
        MakeBoard(kThreeSkulls);
        HeroWith(c.armor, 20, c.durability, c.thorns);
        RunTurn();
        EXPECT_EQ(endTurns, 1);
        EXPECT_EQ(manager->curveType, c.flight);
        EXPECT_EQ(hero->GetHealth(), c.healthAfter);
        EXPECT_FLOAT_EQ(hero->GetArmor(), c.armorAfter);
        EXPECT_EQ(EnemyAt(0, 0).GetHealth(), c.skullHealthAfter) << "thorns strike back only through armour";
        std::vector<std::string> shown;
        for (const std::string& call : hud.calls)
            shown.push_back(call.substr(0, call.find(' ')) + " " + call.substr(call.rfind(' ') + 1));
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(dim->activeSelf()) << "the dim is gone at the end";
        EXPECT_FALSE(banner->activeSelf());
        EXPECT_FALSE(manager->isTweening);
        // The extra frames give a second end callback time to show itself.
        stepFrames(200);
        EXPECT_EQ(endTurns, 1) << "one turn, one end";
    }
}

// Any one of Freeze, Shackles and CounterAttack bars a skull from striking, and so do the states
// stand_by and none. Row 0 covers the debuffs and row 1 the states, which leaves 4 * 2 = 8. Attack
// gathers the hit at once, so no frame has to be stepped.
TEST_F(EnemyTurnTest, TheAttackersAreTheReadySkullsThatAreFreeToStrike) {
    FixRolls(50, 1.0f);
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "eeeeee", "eeeccc"});
    HeroWith(0.0f, 100);
    AddDebuff(ViewAt(0, 0), eDebuff::Freeze);
    AddDebuff(ViewAt(0, 1), eDebuff::Shackles);
    AddDebuff(ViewAt(0, 2), eDebuff::CounterAttack);
    ViewAt(1, 0).SetEnemyState(eEnemyState::stand_by);
    ViewAt(1, 1).SetEnemyState(eEnemyState::none);
    // Left: (1,2) .. (1,5), four skulls of 2.
    manager->Attack();
    EXPECT_EQ(manager->hitDamage, 8);
}

// 2.5 goes to 2 and 3.5 to 4, while 4 / 3 = 1.33 simply goes to 1. Without attackers the mean has
// to be 0, not the result of a division by zero.
TEST_F(EnemyTurnTest, MeanPiercingRoundsHalvesToEven) {
    struct Case {
        std::vector<int> piercing;
        int mean;
    };
    const Case cases[] = {{{2, 3}, 2}, {{3, 4}, 4}, {{1, 1, 2}, 1}, {{}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mean);
        Fresh(&c == cases);
        FixRolls(50, 1.0f);
        // Row 0 gets one skull per piercing value and is filled up with coins, so {1, 1, 2} gives
        // "eeeccc".
        MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc",
                   std::string(c.piercing.size(), 'e') + std::string(6 - c.piercing.size(), 'c')});
        HeroWith(0.0f, 100);
        for (size_t i = 0; i < c.piercing.size(); ++i)
            EnemyAt(0, int(i)).BlockInfo()->armorPiercing = c.piercing[i];
        manager->Attack();
        EXPECT_EQ(manager->avgEnemiesPiercing, c.mean);
    }
}

// An Elf halves a poisoned attacker's part of the hit (at least 1), but its armour-ignoring
// share still counts the whole damage; the share never passes the hit itself.
TEST_F(EnemyTurnTest, ElfHalvingAndTheArmourIgnoringShare) {
    // Halves go to the even number: 3 / 2 = 1.5 becomes 2 and 5 / 2 = 2.5 becomes 2 as well, while
    // a damage of 1 is kept from falling to 0. In the last row the share is 100 percent of 5, more
    // than the halved hit of 2, so it is cut to 2 and nothing is left for armour to absorb.
    struct Case {
        const char* name;
        int damage;
        bool poisoned;
        double ignoreRate;
        int hit, ignored;
    };
    const Case cases[] = {
        {"poisoned 1 -> 1", 1, true, 0, 1, 0},
        {"poisoned 3 -> 2", 3, true, 0, 2, 0},
        {"poisoned 5 -> 2", 5, true, 0, 2, 0},
        {"not poisoned 5 -> 5", 5, false, 0, 5, 0},
        {"rate 100 ignores the whole damage", 5, false, 100, 5, 5},
        {"rate 50 ignores half", 4, false, 50, 4, 2},
        {"the unhalved share is clamped to the hit", 5, true, 100, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(&c == cases);
        FixRolls(0, 0.5f);
        MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eccccc"});
        ASSERT_EQ(hero->GetRaceType(), eRaceType::Elf);
        // Armour of durability 100 never breaks, so only the ignored share can get past it.
        HeroWith(3.0f, 100, 100);
        EnemyAt(0, 0).BlockInfo()->damage = c.damage;
        EnemyAt(0, 0).BlockInfo()->armorIgnoreRate = c.ignoreRate;
        if (c.poisoned)
            AddDebuff(ViewAt(0, 0), eDebuff::Poison, 1);
        manager->Attack();
        EXPECT_EQ(manager->hitDamage, c.hit);
        EXPECT_EQ(manager->armorIgnoreDamage, c.ignored);
        // Attack sets the hit at once, but it is split only when it is delivered. Each row hits
        // for at least 1, so the sum turning positive marks that moment.
        stepUntil([&] { return manager->remainDamage + manager->absorbedDamage > 0; }, 200);
        EXPECT_EQ(manager->remainDamage, c.ignored) << "what passes the armour is the ignored share";
        EXPECT_EQ(manager->absorbedDamage, c.hit - c.ignored);
        EXPECT_GE(manager->absorbedDamage, 0);
    }
}

// Armour absorption under scripted rolls of the breaking dice.
TEST_F(EnemyTurnTest, CalculateDamageAbsorbsAndBreaksPointByPoint) {
    // The threshold e is durability minus piercing. Each point that meets a whole piece draws from
    // 0 to 99, and a draw of e or more breaks the piece. For e = 30 the draws 30, 29 and 31 break,
    // hold and break: 3 absorbed, 2 broken, none left. The ignored share does not meet armour and
    // is added to what remains, so 2 points absorbed with 3 ignored leave 3.
    struct Case {
        const char* name;
        float armor;
        int durability, piercing, damage, ignore;
        std::vector<int> rolls;
        int absorbed, broken, remain;
    };
    const Case cases[] = {
        {"e = 0 breaks a piece on every point", 3.0f, 0, 0, 10, 0, {99, 99, 99}, 3, 3, 7},
        {"e >= 100 never breaks", 1.0f, 100, 0, 40, 0, std::vector<int>(40, 99), 40, 0, 0},
        {"piercing lowers e: 50 - 20 = 30 holds on a roll of 30 only when above",
         2.0f,
         50,
         20,
         3,
         0,
         {30, 29, 31},
         3,
         2,
         0},
        {"armour 3.7 counts as 3 pieces", 3.7f, 0, 0, 5, 0, {0, 0, 0}, 3, 3, 2},
        {"armour 0.5 absorbs nothing", 0.5f, 100, 0, 4, 0, {}, 0, 0, 4},
        {"the ignored share passes on top", 1.0f, 100, 0, 2, 3, {5, 5}, 2, 0, 3},
        {"a hit of 0 absorbs nothing", 2.0f, 0, 0, 0, 2, {}, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroWith(c.armor, 100, c.durability);
        auto script = std::make_shared<platform::ScriptedRandom>();
        // The script holds one draw per absorbed point and must be used up at the end. So a piece
        // that cannot break is still rolled for, and drawing stops once the pieces are gone.
        for (int roll : c.rolls)
            script->expectRange(0, 100, roll);
        platform::Random::Script("global", script);
        // Counters left over from a delivery that was cut short must not leak in.
        manager->absorbedDamage = 77;
        manager->brokenArmorPieces = 5;
        manager->CalculateDamage(c.piercing, c.damage, c.ignore);
        EXPECT_EQ(manager->absorbedDamage, c.absorbed);
        EXPECT_EQ(manager->brokenArmorPieces, c.broken);
        EXPECT_EQ(manager->remainDamage, c.remain);
        EXPECT_EQ(script->remaining(), 0u);
    }
}

// What a skull that dies in the debuff step pays, by kind.
TEST_F(EnemyTurnTest, DeathRewardsByKind) {
    // A Lich leaves a reliquary in its cell both times, but pays its 5 exp only if it never came
    // back. The count is what tells the two cases apart, and the reliquary coin carries it on.
    struct Case {
        const char* name;
        eEnemyType type;
        int countOfReliquary;
        bool byPoison;
        int gold, exp, reliquaries;
    };
    const Case cases[] = {
        {"regular skull", eEnemyType::Regular, 0, false, 0, 1, 0},
        {"Golden killed by its poison", eEnemyType::Golden, 0, true, 15, 5, 0},
        {"any other kind", eEnemyType::Boss, 0, false, 5, 5, 0},
        {"Lich that never came back", eEnemyType::Lich, 0, false, 0, 5, 1},
        {"Lich that came back once", eEnemyType::Lich, 1, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(&c == cases);
        FixRolls(50, 1.0f);
        MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"}, {{2, 3, c.type}});
        HeroWith(10.0f, 100, 100);
        EnemyBlock& dying = EnemyAt(2, 3);
        dying.BlockInfo()->countOfReliquary = c.countOfReliquary;
        if (c.byPoison) {
            // Poison of 2 against 2 health kills within the turn's own debuff step. Health is
            // written into the record here, not through SetHealth, which would already handle a
            // death at 0 before the turn starts.
            dying.BlockInfo()->health = 2;
            AddDebuff(ViewAt(2, 3), eDebuff::Poison, 2);
        } else {
            dying.BlockInfo()->health = 0;
        }
        RunTurn();
        EXPECT_EQ(movers.Count(eMoverType::coin), c.gold);
        EXPECT_EQ(movers.Count(eMoverType::exp), c.exp);
        const CoinBlockInfo* reliquary = ReliquaryAt(2, 3);
        ASSERT_EQ(reliquary != nullptr, c.reliquaries == 1);
        if (reliquary) {
            EXPECT_EQ(reliquary->row, 2);
            EXPECT_EQ(reliquary->col, 3);
            EXPECT_EQ(reliquary->blockType, int(eBlockType::coin));
            EXPECT_EQ(reliquary->countOfReliquary, c.countOfReliquary);
            // The second Lich dies with Poison on it, and that must not pass to the coin.
            EXPECT_TRUE(reliquary->debuffInfos.empty() && reliquary->buffInfos.empty());
        }
        ASSERT_NE(Board::Instance().GetBlockBehaviour(2, 3), nullptr) << "the board refilled";
        EXPECT_EQ(Board::MoverCount(), 0) << "every mover landed";
        EXPECT_EQ(endTurns, 1);
        EXPECT_TRUE(manager->readyToAttack);
    }
}

// A ready skull loses at most one of the two debuffs here, and Shackles goes first, so a skull
// with both keeps CounterAttack beyond this turn's end. EndTurn is called directly, without a
// strike before it.
TEST_F(EnemyTurnTest, EndTurnLiftsShacklesBeforeCounterAttack) {
    FixRolls(50, 1.0f);
    MakeBoard(kThreeSkulls);
    HeroWith(0.0f, 100);
    AddDebuff(ViewAt(0, 0), eDebuff::Shackles);
    AddDebuff(ViewAt(0, 0), eDebuff::CounterAttack);
    AddDebuff(ViewAt(0, 1), eDebuff::CounterAttack);
    AddDebuff(ViewAt(0, 2), eDebuff::Shackles);
    ViewAt(0, 2).SetEnemyState(eEnemyState::stand_by);
    manager->EndTurn();
    EXPECT_FALSE(ViewAt(0, 0).HasDebuff(eDebuff::Shackles));
    EXPECT_TRUE(ViewAt(0, 0).HasDebuff(eDebuff::CounterAttack)) << "both: only Shackles goes";
    EXPECT_FALSE(ViewAt(0, 1).HasDebuff(eDebuff::CounterAttack));
    EXPECT_TRUE(ViewAt(0, 2).HasDebuff(eDebuff::Shackles)) << "a skull on stand-by keeps it";
}

// Thorns 5 and blunt 5 would leave marks if a strike took place: thorns would use up the skulls' 3
// health and blunt would lower their damage of 2. With all three frozen there is no attacker, and
// the turn goes from settling straight to the fade-out.
TEST_F(EnemyTurnTest, WithoutAttackersTheTurnEndsAtOnce) {
    FixRolls(50, 1.0f);
    MakeBoard(kThreeSkulls);
    HeroWith(2.0f, 20, 0, 5, 5);
    for (BlockBehaviour* view : Board::Instance().GetAllEnemyBlockBehaviours())
        AddDebuff(*view, eDebuff::Freeze);
    manager->StartEnemyTurn();
    // Settle (one frame to look) and the 0.25 s fade-out.
    stepFrames(3 + 17);
    EXPECT_EQ(endTurns, 1);
    EXPECT_EQ(manager->curveType, TransformWithAnimCurve::eType::NONE) << "no hit text";
    EXPECT_EQ(EnemyAt(0, 0).GetHealth(), 3) << "no thorns";
    EXPECT_EQ(EnemyAt(0, 0).BlockInfo()->damage, 2) << "no blunt";
    EXPECT_EQ(hud.bluntTexts, 0);
    EXPECT_EQ(hero->GetHealth(), 20);
    EXPECT_EQ(movers.made.size(), 0u);
}

TEST_F(EnemyTurnTest, ABoardWithoutDeathsMakesNoNewBlock) {
    FixRolls(50, 1.0f);
    MakeBoard(kThreeSkulls);
    HeroWith(0.0f, 100);
    // Copied before the turn, so a block that the turn replaces or adds makes the comparison fail.
    const auto before = Board::Instance().Blocks();
    RunTurn();
    EXPECT_EQ(Board::Instance().Blocks(), before);
    EXPECT_EQ(endTurns, 1);
}

// A hit that ends the run still carries its effects (a hero revived by a last stand keeps
// them), then stops the turn where it stands: no end of turn, also when the revive gave the
// health back inside the game-over handler.
TEST_F(EnemyTurnTest, AFatalHitCarriesItsEffectsAndEndsTheTurnWithoutOnEndTurn) {
    // Five attackers of damage 2 make 10 against a health of 4, and neither 0 nor 0.5 armour
    // absorbs a point, so the hit is fatal in both runs.
    for (const bool revive : {false, true}) {
        SCOPED_TRACE(revive ? "revived at once" : "game over");
        Fresh(!revive);
        FixRolls(50, 1.0f);
        MakeBoard(kThreeSkulls, {{1, 0, eEnemyType::Poisonous}, {1, 1, eEnemyType::Unfortunate}});
        HeroWith(revive ? 0.0f : 0.5f, 4);
        int gameOvers = 0;
        int tag = 0;
        EventDispatcher::Instance().AddEventHandler(eEventType::GAME_OVER,
                                                    EventHandler<>::Keyed(this, &tag, [&](short) {
                                                        ++gameOvers;
                                                        // After a revive the hero is back at 10 health when
                                                        // the handler returns, so health alone no longer
                                                        // shows that the hit was fatal.
                                                        if (revive)
                                                            hero->SetHealth(10);
                                                        else
                                                            GameManager::Instance().isGameOver = true;
                                                    }));
        RunTurn();
        EXPECT_EQ(gameOvers, 1);
        EXPECT_EQ(endTurns, 0);
        EXPECT_TRUE(hero->GetDebuff(eDebuff::Poison)) << "the Poisonous poisons";
        EXPECT_TRUE(hero->GetDebuff(eDebuff::Unfortunate)) << "the Unfortunate curses";
        EXPECT_FALSE(manager->routine.running());
        EXPECT_FALSE(manager->_coroutineShowTxtMonsterAttackFor.running());
        // A handler is found by its key, here this and &tag, so an empty function with the same
        // key removes it. It has to go before the loop body ends, because it captures locals by
        // reference.
        EventDispatcher::Instance().RemoveEventHandler(eEventType::GAME_OVER,
                                                       EventHandler<>::Keyed(this, &tag, [](short) {}));
        // The flag sits on the shared GameManager, so it is lowered before the next run.
        GameManager::Instance().isGameOver = false;
    }
}

// After a run is reset (or revived) mid-turn the next turn starts from a fresh settle.
TEST_F(EnemyTurnTest, AResetTurnLeavesNoStaleState) {
    FixRolls(50, 1.0f);
    MakeBoard(kThreeSkulls);
    HeroWith(2.0f, 100, 100);
    manager->StartEnemyTurn();
    stepFrames(8); // inside the dim fade-in
    ASSERT_TRUE(manager->isTweening);
    manager->readyToAttack = false; // a thorn refill that never settled
    // The reset must act at once: both flags are checked before another frame is stepped. The 200
    // frames that follow show that the abandoned turn does not carry on to its end callback.
    GameManager::Instance().Reset();
    EXPECT_FALSE(manager->isTweening);
    EXPECT_TRUE(manager->readyToAttack);
    stepFrames(200);
    EXPECT_EQ(endTurns, 0);

    RunTurn();
    EXPECT_EQ(endTurns, 1);
    // Three skulls hit for 6, and armour of durability 100 absorbs all of it. Anything left over
    // from the cut turn would change this number.
    EXPECT_EQ(manager->absorbedDamage, 6) << "the next hit started from clean counters";
}

// The second start comes while the first turn is still running. If both went on, the hero would
// take two hits and end at 100 - 12 = 88, with two end callbacks.
TEST_F(EnemyTurnTest, AStartedTurnReplacesTheOneStillRunning) {
    FixRolls(50, 1.0f);
    MakeBoard(kThreeSkulls);
    HeroWith(0.0f, 100);
    manager->StartEnemyTurn();
    stepFrames(10);
    RunTurn();
    EXPECT_EQ(endTurns, 1);
    EXPECT_EQ(hero->GetHealth(), 94) << "one hit of 6";
}

// The run ended (by another hand) while the number was in flight: it removes itself on
// arrival and applies nothing.
TEST_F(EnemyTurnTest, AHitTextArrivingAfterGameOverDoesNothing) {
    FixRolls(50, 1.0f);
    MakeBoard(kThreeSkulls);
    HeroWith(0.0f, 20);
    manager->StartEnemyTurn();
    // curveType leaves NONE when the hit text is sent off, so the run is ended while the number is
    // still on its way.
    ASSERT_TRUE(stepUntil([&] { return manager->curveType != TransformWithAnimCurve::eType::NONE; }, 200));
    GameManager::Instance().isGameOver = true;
    stepFrames(300);
    EXPECT_EQ(hero->GetHealth(), 20);
    EXPECT_EQ(endTurns, 0);
    EXPECT_EQ(runtime().findObjectOfType<TransformWithAnimCurve>(true), nullptr) << "the text removed itself";
    GameManager::Instance().isGameOver = false;
}
} // namespace
} // namespace morvane::test
