/*
 * Runs the reward movers of a real board from start to landing. Blocks go into the board's work
 * list, the generator turns them into flying objects, and a landing comes back through
 * onMoverMoveComplete to the board's handler, which pays the hero and lowers the mover count. That
 * count is static on Board, so tests that feed the handler by hand set it first. The early tests
 * take the pieces apart (counting, flight time, gains); the later ones start whole board effects
 * and step frames until their callbacks arrive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/MoverParam.h"
#include "board/UIBlockGenerator.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "platform/Object.h"

namespace morvane::test {
namespace {

// The hero as the mover generator reads the skill bar.
class SlotHero : public IHeroService {
public:
    // One skill id per slot, with -1 for an empty slot; the index in this vector is what the
    // cooldown event later reports.
    std::vector<int> slots;
    std::shared_ptr<CharacterInfo> GetCharacterInfo() override {
        return GameManager::Instance().GetGameInfo()->characterInfo;
    }
    std::vector<std::shared_ptr<ItemInfo>> GetItemInfos() override { return {}; }
    std::vector<std::shared_ptr<UpgradeInfo>> GetEquippedUpgradeInfos() override { return {}; }
    std::vector<int> GetSkillSlotIds() const override { return slots; }
};

// Adds a generator and a stub hero to the board world, wired so that landings reach the board as
// they do in a bulk reward.
class MoversTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        auto& gm = GameManager::Instance();
        // The game info lives in a singleton, so a character record may already be there and is
        // then reused.
        if (!gm.GetGameInfo()->characterInfo)
            gm.GetGameInfo()->characterInfo = std::make_shared<CharacterInfo>();
        Record().goldGoal = Record().upgradeGoal = Record().expGoal = 1000; // no level-up here
        slotHero = std::make_shared<SlotHero>();
        gm.character = slotHero;
        generator = &platform::Object::CreateWith<UIBlockGenerator>("Generator");
        board().SetMoverGenerator(platform::Handle<UIBlockGenerator>(generator));
        // As the skills that start the bulk rewards install it.
        generator->onMoverMoveComplete = [this](MoverParam& p) { board().OnMoveMoveCompleteHandler(p); };
        // The count is static and would otherwise carry over from an earlier test.
        Board::SetMoverCount(0);
    }
    void TearDown() override {
        // The game manager outlives the fixture, so the stub hero is released here before the base
        // class takes the world down.
        GameManager::Instance().character.reset();
        BoardWorld::TearDown();
    }
    CharacterInfo& Record() { return *GameManager::Instance().GetGameInfo()->characterInfo; }
    // Steps until no mover is awaited; false means the bound of 2000 ran out first, so callers
    // assert on it.
    bool Landed() {
        return stepUntil([] { return Board::MoverCount() == 0; }, 2000);
    }

    UIBlockGenerator* generator = nullptr;
    std::shared_ptr<SlotHero> slotHero;
};

std::shared_ptr<Buff> BuffOf(eBuff type) {
    auto info = std::make_shared<BuffInfo>();
    info->buffType = type;
    return std::make_shared<Buff>(info);
}

// Puts the buff straight into the block's list, so that nothing but the mover code reacts to it.
void Boost(BlockBehaviour& b, eBuff type) {
    b.buffs.push_back(BuffOf(type));
}

void Break(BlockBehaviour& b) {
    auto info = std::make_shared<DebuffInfo>();
    info->debuffType = eDebuff::Broken;
    b.debuffs.push_back(std::make_shared<Debuff>(info));
}

TEST_F(MoversTest, TwoCoinsASwordAndABrokenShieldWalkTheCountThreeTwoZero) {
    MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwwwww", "wwwwww", "ccwsww"});
    // Strings run from the top row down, so the last one is row 0 and column 3 of it is the
    // shield.
    Break(At(0, 3));
    for (int col : {0, 1, 2, 3})
        board().AddList(At(0, col));
    // The sword makes no mover, so two coins and a shield give 3; the broken shield then takes one
    // off again without flying, which leaves 2.
    board().GenerateMovers();
    EXPECT_EQ(Board::MoverCount(), 2) << "three counted, the broken shield let go at once";
    EXPECT_TRUE(board().GetList().empty());
    ASSERT_TRUE(Landed());
    EXPECT_FLOAT_EQ(Record().goldPoint, 2.0f) << "each coin paid once";
}

TEST_F(MoversTest, ALaterBatchAddsToTheMoversStillFlying) {
    MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwwwww", "wwwwww", "ccwwww"});
    Board::SetMoverCount(1); // one of an earlier batch is still in the air
    board().AddList(At(0, 0));
    board().AddList(At(0, 1));
    board().GenerateMovers();
    EXPECT_EQ(Board::MoverCount(), 3);
    // The count of 1 set above has no flying object behind it, so waiting for zero would run into
    // the bound; the two coins bring 3 down to 1.
    stepUntil([] { return Board::MoverCount() == 1; }, 2000);
    EXPECT_EQ(Board::MoverCount(), 1) << "the earlier mover is still awaited";
}

// Speed depends on distance: 100 and 250 units fly at 780 units per second, 300 and more at 675,
// and 280 falls between them at 2.25 * 320 = 720, which gives about 0.39 s.
TEST_F(MoversTest, FlightsLastAsTheirDistanceSays) {
    struct Case {
        float distance, seconds;
    } cases[] = {{100.0f, 100.0f / 780.0f}, {250.0f, 250.0f / 780.0f},   {300.0f, 300.0f / 675.0f},
                 {600.0f, 600.0f / 675.0f}, {1000.0f, 1000.0f / 675.0f}, {280.0f, 280.0f / (2.25f * 320.0f)}};
    for (const Case& c : cases)
        EXPECT_NEAR(BezierUIObjectMover::FlightDuration(c.distance), c.seconds, 1e-5f) << c.distance;
}

TEST_F(MoversTest, AMoverReportsOnceAndIsGone) {
    auto& o = platform::Object::Create("Mover");
    auto& mover = o.addComponent<BezierUIObjectMover>();
    int reports = 0;
    mover.onMoveComplete = [&] { ++reports; };
    // The duration comes from the straight distance between the first and last points, here 100
    // units and about 0.13 s; the middle point bends the path without lengthening the flight.
    mover.Move({0.0f, 0.0f}, {50.0f, 80.0f}, {100.0f, 0.0f});
    EXPECT_NEAR(mover.duration, 100.0f / 780.0f, 1e-5f);
    // The handle is taken while the mover lives, because the reference must not be used once the
    // flight has ended and the object is gone.
    platform::Handle<BezierUIObjectMover> handle(&mover);
    stepSeconds(0.5);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(handle.get());
    auto& again = platform::Object::Create("Mover2").addComponent<BezierUIObjectMover>();
    again.onMoveComplete = [&] { ++reports; };
    // Completing the same mover twice by hand must add a single report, otherwise one reward would
    // be paid twice and the count lowered twice.
    again.OnPathComplete();
    again.OnPathComplete();
    EXPECT_EQ(reports, 2);
}

// A shield repairs 2 armour, or 4 when boosted; with armour already at 10 it turns into 3 or 6
// upgrade points instead. A boost on an experience mover likewise doubles 5 to 10.
TEST_F(MoversTest, EachLandingGivesItsGain) {
    struct Case {
        const char* name;
        eMoverType type;
        eBuff boost;
        float armor;
        float gold, upgrade, exp, armorAfter;
    } cases[] = {
        {"coin", eMoverType::coin, eBuff::None, 0, 1, 0, 0, 0},
        {"shield repairs", eMoverType::shield, eBuff::None, 0, 0, 0, 0, 2},
        {"boosted shield repairs twice", eMoverType::shield, eBuff::BoostShield, 0, 0, 0, 0, 4},
        {"shield at full armour", eMoverType::shield, eBuff::None, 10, 0, 3, 0, 10},
        {"boosted shield at full armour", eMoverType::shield, eBuff::BoostShield, 10, 0, 6, 0, 10},
        {"exp", eMoverType::exp, eBuff::None, 0, 0, 0, 5, 0},
        {"exp from a boosted block", eMoverType::exp, eBuff::BoostPotion, 0, 0, 0, 10, 0},
    };
    for (const Case& c : cases) {
        // The record is shared by all cases, so it is cleared to let each expectation be the gain
        // of one landing.
        Record().goldPoint = Record().upgradePoint = Record().expPoint = 0;
        hero->armor = c.armor;
        // Stands for the one mover that lands, so the handler should bring the count to exactly 0.
        Board::SetMoverCount(1);
        MoverParam p;
        p.moverType = c.type;
        if (c.boost != eBuff::None)
            p.buffs.push_back(BuffOf(c.boost));
        board().OnMoveMoveCompleteHandler(p);
        EXPECT_FLOAT_EQ(Record().goldPoint, c.gold) << c.name;
        EXPECT_FLOAT_EQ(Record().upgradePoint, c.upgrade) << c.name;
        EXPECT_FLOAT_EQ(Record().expPoint, c.exp) << c.name;
        EXPECT_FLOAT_EQ(hero->armor, c.armorAfter) << c.name;
        EXPECT_EQ(Board::MoverCount(), 0) << c.name;
    }
    // The count is already 0 here, so one more landing checks the lower bound. Dereferencing the
    // temporary pointer gives an lvalue that lives until the end of the statement.
    board().OnMoveMoveCompleteHandler(*std::make_unique<MoverParam>());
    EXPECT_EQ(Board::MoverCount(), 0) << "never below zero";
}

// The cure is withheld when a Poisonous enemy is on the board and the hero is an Elf; either
// condition alone does not stop it. Healing is separate and adds 4 in every case, 10 to 14.
TEST_F(MoversTest, APotionCuresPoisonUnlessTheMortalPoisonousStands) {
    struct Case {
        const char* name;
        bool poisonousOnBoard;
        eRaceType race;
        bool poisonedAfter;
    } cases[] = {
        {"no Poisonous", false, eRaceType::Elf, false},
        {"Poisonous, not the mortal enemy", true, eRaceType::Human, false},
        {"the mortal Poisonous", true, eRaceType::Elf, true},
    };
    for (const Case& c : cases) {
        MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwwwww", "wwwwww", "ewwwww"});
        if (c.poisonousOnBoard) {
            // Turns the plain enemy at (0,0) into a Poisonous one by setting both its id and its
            // type.
            auto info = At(0, 0).GetEnemyBlock()->GetBlockInfo();
            info->id = info->enemyType = int(eEnemyType::Poisonous);
        }
        hero->race = c.race;
        hero->poisoned = true;
        hero->health = 10;
        Board::SetMoverCount(1);
        MoverParam p;
        p.moverType = eMoverType::potion;
        board().OnMoveMoveCompleteHandler(p);
        EXPECT_EQ(hero->poisoned, c.poisonedAfter) << c.name;
        EXPECT_EQ(hero->health, 14) << c.name << ": healed either way";
    }
}

TEST_F(MoversTest, ABulkManaPotionFliesToAFilledSlotEveryTime) {
    slotHero->slots = {-1, 2007, -1, -1};
    std::vector<int> reduced;
    struct Listener {
        std::vector<int>* reduced;
        void On(short, int slot) { reduced->push_back(slot); }
    } listener{&reduced};
    Events::Subscribe<eEventType::REDUCE_SKILL_COOLDOWN>(bind<&Listener::On>(&listener));
    generator->onMoverMoveComplete = [this](MoverParam& p) { board().OnMoveMoveCompleteHandler(p); };
    for (int i = 0; i < 8; ++i) {
        // Generate by kind leaves the counting to its caller, so the count goes up before each
        // call; eight rounds must then leave exactly 8.
        Board::SetMoverCount(Board::MoverCount() + 1);
        generator->Generate(2, 3, eMoverType::mana_potion);
    }
    EXPECT_EQ(Board::MoverCount(), 8) << "none lost to an empty slot";
    ASSERT_TRUE(Landed());
    // Eight entries of 1, the index of the one filled slot, not the skill id 2007 stored there.
    EXPECT_EQ(reduced, std::vector<int>(8, 1));

    slotHero->slots = {-1, -1, -1, -1};
    reduced.clear();
    Board::SetMoverCount(1);
    generator->Generate(2, 3, eMoverType::mana_potion);
    // Checked without stepping a frame: the completion runs inside Generate, so a potion with
    // nowhere to go cannot keep the board waiting.
    EXPECT_EQ(Board::MoverCount(), 0) << "no slot: reported at once with no slot";
    EXPECT_TRUE(reduced.empty());
}

TEST_F(MoversTest, BlockMoversCarryTheirKindAndBoosts) {
    MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwwwww", "wwwwww", "cewhww"});
    Boost(At(0, 0), eBuff::BoostGold);
    std::vector<MoverParam> landed;
    // Replaces the board's handler, so landings are only recorded: nothing is paid and the mover
    // count is not touched.
    generator->onMoverMoveComplete = [&](MoverParam& p) { landed.push_back(p); };
    for (int col = 0; col < 4; ++col)
        generator->Generate(At(0, col), eBlockType::none);
    // Two seconds cover a flight of up to 1350 units at 675 units per second.
    stepSeconds(2.0);
    ASSERT_EQ(landed.size(), 2u) << "the sword and the chain make none";
    std::vector<eMoverType> types{landed[0].moverType, landed[1].moverType};
    // Sorted because the flights may differ in length, and the test does not depend on which lands
    // first.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<eMoverType>{eMoverType::coin, eMoverType::exp}));
    for (const MoverParam& p : landed) {
        if (p.moverType == eMoverType::coin) {
            EXPECT_TRUE(p.HasBuff(eBuff::BoostGold));
        }
    }
}

// --- board-wide effects and teleports, paid through the same movers

TEST_F(MoversTest, TheAreaHarvestAtACornerCollectsOnlyResources) {
    MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwwwww", "pewwww", "cswwww"});
    // These references follow the blocks themselves. After the refill the cells (1,1) and (0,2)
    // may hold other blocks, so looking them up again would prove nothing.
    BlockRef enemy(&At(1, 1)), sword(&At(0, 2));
    int calls = 0;
    board().CollectRandom3x3Blocks([&] { ++calls; }, &At(0, 0));
    EXPECT_EQ(board().GetList().size(), 3u) << "coin, shield and potion of the corner";
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 3000));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(enemy.get() && sword.get()) << "the enemy and the sword stay";
    EXPECT_FLOAT_EQ(Record().goldPoint, 1.0f);
    EXPECT_EQ(Board::MoverCount(), 0);
    for (const std::string& line : Picture())
        EXPECT_EQ(line.find('.'), std::string::npos) << "refilled";
}

TEST_F(MoversTest, TheEdgeHarvestOfSwordsStillSettlesAndCallsBack) {
    MakeBoard({"wwwwww", "wccccw", "wccccw", "wccccw", "wccccw", "wwwwww"});
    int calls = 0;
    // The outer ring is all swords, so nothing is collected and no mover starts, yet the callback
    // must still come; the sixteen coins inside must not be paid.
    board().RemoveEdgeBlocks([&] { ++calls; });
    EXPECT_TRUE(board().GetList().empty());
    EXPECT_EQ(Board::MoverCount(), 0) << "no movers";
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 3000));
    EXPECT_FLOAT_EQ(Record().goldPoint, 0.0f);
}

TEST_F(MoversTest, AnEnemyBetweenTwoCoinsPaysOnceAndIsRemovedOnce) {
    MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwwwww", "wwwwww", "cecwww"});
    BlockRef enemy(&At(0, 1));
    int calls = 0;
    board().KillEveryEnemyPositionedNextToACoin([&] { ++calls; });
    // The enemy touches the coins at columns 0 and 2 but enters the work list once; a second entry
    // would pay 10 experience instead of 5.
    EXPECT_EQ(board().GetList().size(), 1u);
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 3000));
    EXPECT_FALSE(enemy.get());
    EXPECT_FLOAT_EQ(Record().expPoint, 5.0f) << "one experience per skull, not two";
    EXPECT_EQ(Board::MoverCount(), 0);
}

TEST_F(MoversTest, ASecondTeleportIsRefusedButCallsItsCompletion) {
    MakeBoard({"eeeeee", "eeeeee", "wwwwww", "wwwwww", "cccccc", "cccccc"});
    int first = 0, second = 0;
    board().Teleport([&] { ++first; });
    board().Teleport([&] { ++second; });
    // The refused call completes before it returns, so whoever waits on it is not left hanging,
    // while the first teleport is still running.
    EXPECT_EQ(second, 1) << "refused at once, yet told";
    EXPECT_EQ(first, 0);
    ASSERT_TRUE(stepUntil([&] { return first > 0; }, 3000));
    EXPECT_FALSE(board().IsTeleporting());
    for (const std::string& line : Picture())
        EXPECT_EQ(line.find('e'), std::string::npos) << "no enemy after the teleport";
    // Checked again at the end, because the finish of the first teleport must not call the refused
    // one a second time.
    EXPECT_EQ(second, 1);
}

} // namespace
} // namespace morvane::test
