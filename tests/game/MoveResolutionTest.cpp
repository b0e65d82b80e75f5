/*
 * Plays traced moves through ProcessSuccessfulSelection and checks who dies, which blocks are
 * taken and what the hero gains. A test opens a picture, adjusts blocks, flasks, race or reserved
 * skills, and then calls Trace, which fills the work list and previews the hit on each traced
 * enemy. Resolution works from that list and those previews, so the setup has to be finished in
 * this order. Kills and cell contents are read straight after the call, while gold, experience and
 * healing are read only once the movers have landed. Table tests end each case with Fresh, as stat
 * offsets and singletons would otherwise leak into the next one.
 */
#include <gtest/gtest.h>

#include "MoveFixture.h"
#include "enemies/Reliquary.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "game/GameLoopServices.h"
#include "hero/skills/SkillSlotManager.h"

namespace morvane::test {
namespace {

// On this board skulls and special enemies come only from what a test puts in.
const std::array<std::string, 6> kCoins = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"};

class MoveResolutionTest : public MoveWorld {};

// The trace is sword, skull, coin, coin. Without a chain only the sword and the skull are taken.
// With the coin at (0, 2) turned into a chain everything goes, but only one real coin is left to
// pay, so the gold is that of a single coin.
TEST_F(MoveResolutionTest, TheChainRuleKeepsOnlyTheFightersOfAFighterTraceWithoutAChain) {
    struct Case {
        const char* name;
        bool chain; // a chain at (0, 2) joins the coin at (0, 3)
        bool coinCollected;
    } cases[] = {
        {"sword first, no chain: the coin stays, unselected", false, false},
        {"with a chain everything is taken", true, true},
    };
    for (const Case& c : cases) {
        Open({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "wecccc"});
        if (c.chain)
            ViewAt(0, 2).ChangeToChain();
        // The block itself is remembered, since a different coin could stand in the cell later.
        BlockRef coin(&ViewAt(0, 3));
        Trace({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
        // Selected by hand so that the check below can see the selection being cleared.
        coin.use([](BlockBehaviour& b) { b.Select(); });
        player->ProcessSuccessfulSelection();
        EXPECT_EQ(Board::Instance().GetBlockBehaviour(0, 3) == coin.get(), !c.coinCollected) << c.name;
        if (!c.coinCollected) {
            EXPECT_FALSE(coin.get()->isSelected) << c.name;
        }
        EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->killedEnemyCount, 1)
            << c.name << ": the skull died";
        ASSERT_TRUE(Landed()) << c.name;
        EXPECT_FLOAT_EQ(HeroRecord().goldPoint, c.coinCollected ? Hero().GetGoldPerCoin() : 0.0f) << c.name;
        Fresh();
    }
}

// The move's reflections, counted and delivered at once as without a display.
struct CountingMoveTexts : IMoveCombatTexts {
    int spiky = 0;
    void ShowSpecialSpikyText(const platform::Vector3& start, int damage) override {
        ++spiky;
        // The base class delivers the damage; counting alone would leave the hero's health
        // untouched.
        IMoveCombatTexts::ShowSpecialSpikyText(start, damage);
    }
};

// Both enemies get a previewed hit of 10, more than the skull's 3 or the Spiked enemy's 5 health.
// If they are still standing, immunity saved them, and it does so only while a MeatShield is on
// the board. An enemy left out this way does not reflect either.
TEST_F(MoveResolutionTest, ImmuneEnemiesAreLeftOutWhileAMeatShieldStandsAndReflectNothing) {
    struct Case {
        const char* name;
        bool meatShield;
        bool hit;
    } cases[] = {{"behind a MeatShield", true, false},
                 {"no MeatShield: the flag alone protects nothing", false, true}};
    for (const Case& c : cases) {
        std::vector<Special> specials = {{0, 2, eEnemyType::Spiked}};
        if (c.meatShield)
            specials.push_back({5, 5, eEnemyType::MeatShield});
        Open(kCoins, specials);
        ViewAt(0, 0).ChangeToSword();
        ViewAt(0, 1).ChangeToSkull();
        // The converted skull gets fixed values, so the previewed hit is sure to be lethal.
        EnemyAt(0, 1).BlockInfo()->armor = 0;
        EnemyAt(0, 1).BlockInfo()->health = 3;
        Trace({{0, 0}, {0, 1}, {0, 2}}, 10);
        // Set after the preview, so the lethal hit is already stored and only the resolution can
        // hold it back.
        EnemyAt(0, 1).immune = true;
        EnemyAt(0, 2).immune = true;
        const int health = Hero().GetHealth();
        BlockRef skull(&ViewAt(0, 1)), spiked(&ViewAt(0, 2));
        CountingMoveTexts texts;
        // Declared after the texts, so it is destroyed before the object it was installed with.
        auto token = GameLoopServices::Texts().Install(texts);
        player->ProcessSuccessfulSelection();
        EXPECT_EQ(texts.spiky, c.hit ? 1 : 0) << c.name;
        EXPECT_EQ(Board::Instance().GetBlockBehaviour(0, 1) == skull.get(), !c.hit) << c.name;
        EXPECT_EQ(Board::Instance().GetBlockBehaviour(0, 2) == spiked.get(), !c.hit) << c.name;
        stepSeconds(1.0);
        EXPECT_EQ(Hero().GetHealth() < health, c.hit) << c.name << ": the reflection";
        Fresh();
    }
}

// Turn 5 is the last one under the rule and turn 6 the first without it. Then both skulls die,
// while the Spiked enemy survives a hit of 3 with its 5 health, so the count is two. The
// reflection arrives in both turns.
TEST_F(MoveResolutionTest, ConfusedLeavesTheEnemiesOutInTheFirstFiveTurnsButSpikedStillReflects) {
    struct Case {
        int turn;
        bool enemiesHit;
    } cases[] = {{5, false}, {6, true}};
    for (const Case& c : cases) {
        Open({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "weeccc"}, {{1, 0, eEnemyType::Spiked}},
             c.turn);
        SetFlask(eFlask::Confused);
        Trace({{0, 0}, {0, 1}, {1, 0}, {0, 2}});
        // Whatever the preview held, the rule keeps the hit from landing.
        for (auto [row, col] : {std::pair{0, 1}, {0, 2}})
            EnemyAt(row, col).expectedHp = 0;
        const int health = Hero().GetHealth();
        CountingMoveTexts texts;
        auto token = GameLoopServices::Texts().Install(texts);
        player->ProcessSuccessfulSelection();
        EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->killedEnemyCount, c.enemiesHit ? 2 : 0) << c.turn;
        EXPECT_EQ(texts.spiky, 1) << c.turn;
        ASSERT_TRUE(Landed());
        EXPECT_LT(Hero().GetHealth(), health) << c.turn << ": the Spiked reaction comes first";
        Fresh();
    }
}

// The count that matters is taken after survivors have left. A skull of health 3 hit for 1 stays
// with 2, which turns a trace of four into three coins and brings no gold, whereas four coins pay
// in full.
TEST_F(MoveResolutionTest, CockyGivesNothingForExactlyThreeBlocksLeft) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> trace;
        bool survivor; // the skull at (0, 0) survives and leaves the trace
        float coins;
    } cases[] = {
        {"three coins", {{0, 1}, {0, 2}, {0, 3}}, false, 0},
        {"four coins", {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, false, 4},
        {"a survivor leaves three", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, true, 0},
    };
    for (const Case& c : cases) {
        Open({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eccccc"});
        SetFlask(eFlask::Cocky);
        Trace(c.trace, 1);
        player->ProcessSuccessfulSelection();
        // A traced cell may be empty or hold another block by now, so a missing one is accepted.
        for (auto [row, col] : c.trace) {
            const BlockBehaviour* b = Board::Instance().GetBlockBehaviour(row, col);
            EXPECT_TRUE(!b || !b->isSelected) << c.name;
        }
        ASSERT_TRUE(Landed()) << c.name;
        EXPECT_FLOAT_EQ(HeroRecord().goldPoint, c.coins * Hero().GetGoldPerCoin()) << c.name;
        // In the cases that do not trace the skull it keeps its full 3 health.
        EXPECT_EQ(EnemyAt(0, 0).GetHealth(), c.survivor ? 2 : 3) << c.name << ": the hit still lands";
        Fresh();
    }
}

TEST_F(MoveResolutionTest, DaringGivesEveryCoinABonusFromTenBlocks) {
    for (int count : {9, 10}) {
        Open(kCoins);
        SetFlask(eFlask::Daring);
        // NoBonus left a large negative offset. It is set to zero to read the hero's own chance,
        // and then that chance is subtracted, so any bonus seen comes from the flask.
        StatOffsets::optionalBonusCoinChance = 0;
        StatOffsets::optionalBonusCoinChance = -Hero().GetBonusCoinChance();
        ASSERT_EQ(Hero().GetBonusCoinChance(), 0);
        std::vector<std::pair<int, int>> trace = Cells(0, 0, 5);
        // Row 0 gives six cells and row 1 fills up the rest: three more for nine, four more for
        // ten.
        for (int col = 0; int(trace.size()) < count; ++col)
            trace.emplace_back(1, col);
        Trace(trace);
        player->ProcessSuccessfulSelection();
        ASSERT_TRUE(Landed());
        // Ten coins with one sure bonus each make at least 20. Nine coins with a bonus each would
        // make 18, so staying below that shows the bonus was not given to all.
        const float perCoin = Hero().GetGoldPerCoin();
        if (count == 10)
            EXPECT_GE(HeroRecord().goldPoint, 20 * perCoin) << "one sure bonus each";
        else
            EXPECT_LT(HeroRecord().goldPoint, 18 * perCoin) << "nine blocks: no Daring bonus";
        Fresh();
    }
}

// Each full hundred is one sure roll and the rest is the chance of one more. A chance of 250 with
// a draw of 0.2 gives 2 + 1 = 3, and 150 with 0.6 stays at 1. A chance of 0 gives nothing even for
// a draw of 0, and negative chances end at zero, not at a negative count.
TEST(BonusRollCount, TakesTheFloorOfNegativeShares) {
    struct Case {
        float chance;
        float draw;
        int count;
    } cases[] = {
        {0, 0.0f, 0},  {0, 0.5f, 0},   {100, 0.99f, 1}, {150, 0.4f, 2},    {150, 0.6f, 1},  {50, 0.3f, 1},
        {50, 0.7f, 0}, {-50, 0.0f, 0}, {250, 0.2f, 3},  {1.8f, 0.001f, 1}, {1.8f, 0.5f, 0}, {-150, 0.1f, 0},
    };
    for (const Case& c : cases) {
        auto script = std::make_shared<platform::ScriptedRandom>();
        // One value per call; the leftover check fails if the function does not draw at all.
        script->expectValue(c.draw);
        platform::Random::Script("global", script);
        EXPECT_EQ(PlayerManager::BonusRollCount(c.chance), c.count) << c.chance << " at " << c.draw;
        EXPECT_EQ(script->remaining(), 0u);
    }
    // This test has no fixture to clean up after it, so it puts the generators back itself.
    platform::Random::Reset();
}

// Ten gold for the reliquary and one for each of the two plain coins make 12. A mover for the
// reliquary's own coin would make it 13.
TEST_F(MoveResolutionTest, AReliquaryCoinBringsTenGoldAndNoMoverOfItsOwn) {
    Open(kCoins);
    auto record = std::make_shared<CoinBlockInfo>();
    record->row = 0, record->col = 1, record->blockType = int(eBlockType::coin), record->isReliquary = true;
    // The plain coin has to leave the cell before the reliquary is created in it.
    Board::Instance().RemoveBlock(0, 1);
    ASSERT_NE(Reliquary::CreateReliquary(record), nullptr);
    Trace({{0, 0}, {0, 1}, {0, 2}});
    player->ProcessSuccessfulSelection();
    ASSERT_TRUE(Landed());
    EXPECT_FLOAT_EQ(HeroRecord().goldPoint, 12 * Hero().GetGoldPerCoin());
}

TEST_F(MoveResolutionTest, TheExplosionSkipsEmptiedCellsAndSpecialEnemiesDieByTheirRules) {
    // Potions across row 2, the middle one explosive; around it a Lich, a Boss and a skull.
    Open({"cccccc", "cccccc", "cccccc", "cpppcc", "cccccc", "cccccc"},
         {{3, 2, eEnemyType::Boss}, {1, 2, eEnemyType::Lich}});
    ViewAt(2, 2).ChangeToExplosionPotion();
    ViewAt(1, 1).ChangeToSkull();
    // Taken as a baseline; the plain skull at (1, 1) is blown up too but does not add to the
    // count.
    const int kills = GameManager::Instance().GetDungeonInfo()->killedEnemyCount;
    // The Lich's cell (1, 2) is missing here because a reliquary takes its place, which is checked
    // separately.
    std::vector<BlockRef> blown;
    for (auto [row, col] : {std::pair{1, 1}, {1, 3}, {3, 1}, {3, 3}, {3, 2}})
        blown.emplace_back(&ViewAt(row, col));
    Trace({{2, 1}, {2, 2}, {2, 3}});
    player->ProcessSuccessfulSelection();
    // Nothing was logged as an error for the two traced neighbours already gone (the world
    // fails the test on any).
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->killedEnemyCount, kills + 2) << "Lich and Boss";
    BlockBehaviour* left = Board::Instance().GetBlockBehaviour(1, 2);
    ASSERT_NE(left, nullptr) << "the Lich leaves its reliquary";
    EXPECT_NE(left->object().getComponent<Reliquary>(), nullptr);
    for (const BlockRef& ref : blown)
        EXPECT_TRUE(ref.get() && ref.get()->object().markedForDestroy());
    ASSERT_TRUE(Landed());
    EXPECT_FLOAT_EQ(HeroRecord().expPoint, 0.0f) << "blown up enemies bring nothing";
}

// No sword is needed, as the default hit of 3 equals a skull's health. The trace runs through the
// skull rows from row 1 upwards, so the fifteenth kill is at (3, 2), and fourteen kills must leave
// the maximum unchanged.
TEST_F(MoveResolutionTest, ABeastmanGainsOneMaximumArmourAtFifteenKills) {
    for (int kills : {14, 15}) {
        Open({"cccccc", "cccccc", "eeeeee", "eeeeee", "eeeeee", "cccccc"});
        HeroRecord().classInfo->raceType = eRaceType::Beastman;
        const int maxArmor = HeroRecord().maxArmor;
        std::vector<std::pair<int, int>> trace;
        for (int i = 0; i < kills; ++i)
            trace.emplace_back(1 + i / 6, i % 6);
        Trace(trace);
        player->ProcessSuccessfulSelection();
        EXPECT_EQ(HeroRecord().maxArmor, maxArmor + (kills == 15 ? 1 : 0)) << kills;
        Fresh();
    }
}

// The Boss has 5 health and is hit for 50, so the special kill is certain and only the number of
// filled slots differs. With three skills none is charged; with four exactly one is.
TEST_F(MoveResolutionTest, ALizardmanKillingASpecialChargesOneSkillWhenAllFourSlotsHoldOne) {
    for (int skills : {3, 4}) {
        Open({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "wwcccc"}, {{0, 2, eEnemyType::Boss}});
        HeroRecord().classInfo->raceType = eRaceType::Lizardman;
        SkillSlotManager& slots = SkillSlotManager::Instance();
        for (int i = 0; i < skills; ++i) {
            auto skill = std::make_shared<InstantSkill>(2007 + i);
            slots.AssignSkill(skill, i);
            // Moves the skill away from the value that the count below takes as charged.
            skill->SetCool(-5);
        }
        Trace({{0, 0}, {0, 1}, {0, 2}}, 50);
        player->ProcessSuccessfulSelection();
        int charged = 0;
        for (const auto& skill : slots.GetSkills())
            charged += skill->Cool() == skill->GetCooldownWithCooldownReduction() ? 1 : 0;
        EXPECT_EQ(charged, skills == 4 ? 1 : 0) << skills << " skills";
        // The slots belong to a singleton, so they are emptied before the next case assigns its
        // own skills.
        slots.Clear();
        Fresh();
    }
}

// Every case traces three blocks. Steal adds 1 to 5 gold for each of three skulls, hence 3 to 15,
// on top of their experience. Elixir moves the potions' three units from health to experience.
TEST_F(MoveResolutionTest, StealAndElixirChangeWhatTheMoveBrings) {
    struct Case {
        const char* name;
        eSkill reserved;
        std::array<std::string, 6> board;
        // These are numbers of units, multiplied below by what one coin, skull or potion is worth
        // to the hero. Gold is a range because the amount stolen is random.
        float minGold, maxGold, exp, health;
    } cases[] = {
        {"skulls alone",
         eSkill::NONE,
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eeeccc"},
         0,
         0,
         3,
         0},
        {"Steal: 1 to 5 gold per skull",
         eSkill::STEAL,
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eeeccc"},
         3,
         15,
         3,
         0},
        {"health potions",
         eSkill::NONE,
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "pppccc"},
         0,
         0,
         0,
         3},
        {"Elixir: they fly to experience",
         eSkill::SKILL_ELIXIR,
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "pppccc"},
         0,
         0,
         3,
         0},
    };
    for (const Case& c : cases) {
        Open(c.board);
        // Reserved before the move is resolved, as the skill changes how that very move pays out.
        if (c.reserved != eSkill::NONE)
            Board::Instance().ReserveSkill(c.reserved, nullptr);
        // With 1 health the hero has room for the potions to heal, and the expected value starts
        // from there.
        HeroRecord().health = 1;
        Trace(Cells(0, 0, 2));
        player->ProcessSuccessfulSelection();
        ASSERT_TRUE(Landed()) << c.name;
        const float perCoin = Hero().GetGoldPerCoin();
        EXPECT_GE(HeroRecord().goldPoint, c.minGold * perCoin) << c.name;
        EXPECT_LE(HeroRecord().goldPoint, c.maxGold * perCoin) << c.name;
        EXPECT_FLOAT_EQ(HeroRecord().expPoint, c.exp * Hero().GetExperiencePerSkull()) << c.name;
        EXPECT_EQ(HeroRecord().health, 1 + int(c.health) * Hero().GetHealthPerPotion()) << c.name;
        Board::Instance().ClearReservedSkills();
        Fresh();
    }
}

// Both skulls have 3 health and the hit is 1, so they stay on the board with 2. They pay no
// experience, lose their selection and must not linger in the work list.
TEST_F(MoveResolutionTest, ASurvivorLeavesTheTraceAndBringsNothing) {
    Open({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "weeccc"});
    Trace({{0, 0}, {0, 1}, {0, 2}}, 1);
    player->ProcessSuccessfulSelection();
    EXPECT_EQ(EnemyAt(0, 1).GetHealth(), 2) << "the previewed hit is committed";
    EXPECT_FALSE(ViewAt(0, 1).isSelected);
    ASSERT_TRUE(Landed());
    EXPECT_FLOAT_EQ(HeroRecord().expPoint, 0.0f);
    EXPECT_TRUE(Board::Instance().GetList().empty());
}

// Checks the whole cycle: input is shut right after the resolution, opens again later, and the
// turn counter goes from 10, the default of Open, to 11 on a full board.
TEST_F(MoveResolutionTest, TheMoveEndsAndTheTurnGoesOn) {
    Open(kCoins);
    Trace(Cells(0, 0, 2));
    player->ProcessSuccessfulSelection();
    EXPECT_TRUE(player->didPlayerAction);
    EXPECT_FALSE(player->IsInputOpen());
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_FLOAT_EQ(HeroRecord().goldPoint, 3 * Hero().GetGoldPerCoin());
    EXPECT_EQ(Board::Instance().GetAllBlocksOnBoard().size(), 36u);
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 11);
}

} // namespace
} // namespace morvane::test

namespace morvane::test {
namespace {

// A separate tag, so these subscriptions do not share a key with the fixture's own turn handlers.
constexpr char kHandOverTag = 0;

// The move's flying texts apply when they arrive, before the turn passes.
TEST_F(MoveResolutionTest, FlameBerserkAndLifeLeechTextsApplyOnArrivalBeforeTheTurnPasses) {
    struct Case {
        const char* name;
        bool flame, berserk, lifeLeech;
        int healthChange;
    } cases[] = {
        {"two flame stacks of 3 on a traced coin burn 6", true, false, false, -6},
        {"Berserk heals the killed skulls' attack (2 each)", false, true, false, 4},
        {"a life leech of 50 % heals half the 6 health taken", false, false, true, 3},
        {"nothing", false, false, false, 0},
    };
    for (const Case& c : cases) {
        Open({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "weecww"});
        HeroRecord().health = 20;
        // Raises the maximum well above 20 so that healing is not cut off.
        StatOffsets::optionalMaxHealth = 100;
        if (c.flame) {
            auto info = std::make_shared<DebuffInfo>();
            info->debuffType = eDebuff::Flame, info->damage = 3, info->stack = 2;
            ViewAt(0, 3).ChangeToChain(); // the chain rule would drop a coin
            ViewAt(0, 3).AddDebuff(std::make_shared<Debuff>(info));
        }
        if (c.berserk)
            Board::Instance().ReserveSkill(eSkill::BERSERK, nullptr);
        if (c.lifeLeech)
            StatOffsets::optionalAttackingGivesHealth = 50;
        Trace({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
        const int kills = GameManager::Instance().GetDungeonInfo()->killedEnemyCount;
        // The hero's health when the next turn is announced, whichever side it goes to.
        int atHandOver = -1;
        auto record = [this, &atHandOver](short, const std::string&) {
            // Only the first announcement counts; a later turn could change the health again.
            if (atHandOver < 0)
                atHandOver = HeroRecord().health;
        };
        Events::Subscribe<eEventType::PLAYER_TURN_STATE>(
            EventHandler<const std::string&>::Keyed(this, &kHandOverTag, record));
        Events::Subscribe<eEventType::ENEMY_TURN_STATE>(
            EventHandler<const std::string&>::Keyed(this, &kHandOverTag, record));
        player->ProcessSuccessfulSelection();
        EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->killedEnemyCount, kills + 2) << c.name;
        ASSERT_TRUE(stepUntil([&atHandOver] { return atHandOver >= 0; }, 3000)) << c.name;
        EXPECT_EQ(atHandOver, 20 + c.healthChange) << c.name;
        Fresh();
    }
}

} // namespace
} // namespace morvane::test

namespace morvane::test {
namespace {

// 20 October lies within the season and 3 November outside it. The cell is read before any frame
// is stepped, and outside the season both an empty cell and another kind of block pass.
TEST_F(MoveResolutionTest, AKilledPumpkinKingMinionLeavesAPumpkinInTheSeasonOnly) {
    struct Case {
        int month, day;
        bool pumpkin;
    } cases[] = {{10, 20, true}, {11, 3, false}};
    for (const Case& c : cases) {
        // The date is set before the run is opened, so the board and the kill see the same day.
        clock().set(platform::DateTime(2024, c.month, c.day, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        Open({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "weeccc"});
        // Marks an ordinary skull as a minion; it dies from the default hit like any other.
        EnemyAt(0, 1).BlockInfo()->isPumpkinKingMinion = true;
        Trace({{0, 0}, {0, 1}, {0, 2}});
        player->ProcessSuccessfulSelection();
        const BlockBehaviour* left = Board::Instance().GetBlockBehaviour(0, 1);
        EXPECT_EQ(left && left->BlockType() == eBlockType::pumpkin, c.pumpkin) << c.month << "/" << c.day;
        Fresh();
    }
}

} // namespace
} // namespace morvane::test
