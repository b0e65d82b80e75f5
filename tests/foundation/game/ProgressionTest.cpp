/*
 * Checks how gains become levels, what class levels unlock, how class records are reset and how
 * many turns pass before a special enemy comes. SetUp replaces the resource files with fixture
 * tables, loads the managers from them, and connects a hero, a HUD and event handlers that record
 * what they receive. The tests call GameManager directly, then compare the hero's record, the
 * run's scores, the HUD calls and the event ids. Most are tables of cases that share one hero, so
 * each case first sets the fields it depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FixtureTables.h"
#include "GameStateFixture.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

namespace morvane::test {
namespace {

// The live hero as progression sees it: its record and its maximum health.
class ProgressHero : public IHeroService {
public:
    std::shared_ptr<CharacterInfo> record = std::make_shared<CharacterInfo>();
    int maxHealth = 100;
    std::shared_ptr<CharacterInfo> GetCharacterInfo() override { return record; }
    std::vector<std::shared_ptr<ItemInfo>> GetItemInfos() override { return {}; }
    std::vector<std::shared_ptr<UpgradeInfo>> GetEquippedUpgradeInfos() override { return {}; }
    int GetMaxHealth() const override { return maxHealth; }
};

// Records each refresh as a short word in call order, apart from the kill counter, which is
// ignored. Tests compare the full list, so an extra or missing refresh fails them.
struct ProgressHud : IGameHudService {
    std::vector<std::string> calls;
    void UpdateKilledEnemyCountText() override {}
    void UpdateHealthUI() override { calls.push_back("health"); }
    void UpdateExpPointText() override { calls.push_back("expText"); }
    void UpdatExpPointGauge() override { calls.push_back("expGauge"); }
    void ClearExpectedCoinGauge() override { calls.push_back("coin0"); }
    void ClearExpectedUpgradeGauge() override { calls.push_back("upgrade0"); }
    void ClearExpectedExpGauge() override { calls.push_back("exp0"); }
};

class ProgressionTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // The order matters: the real resource root is switched off, the fixture tables are put in
        // its place, and only then do the two managers load their data.
        platform::Resources::Instance().DisableRoot();
        platform::Resources::Instance().PutAll(FixtureTables(FixtureCurves::None));
        DataManager::Instance().LoadAllData();
        BalanceManager::Instance().InitializeAllDifficulties();
        run = &StartRun();
        hero = std::make_shared<ProgressHero>();
        hero->record->classInfo = std::make_shared<ClassInfo>();
        hero->record->classInfo->classType = eClassType::Ranger;
        hero->record->classInfo->raceType = eRaceType::Elf;
        // Takes the place of the blank record from StartRun, so that the saved game and the live
        // hero change together.
        GameManager::Instance().GetGameInfo()->characterInfo = hero->record;
        GameManager::Instance().Init(hero);
        GameManager::Instance().Difficulty = eDifficulty::Normal;
        hudToken = GameManager::Instance().services.hud.Install(hud);
        // All six event types feed one vector of ids, which makes the order between a counter
        // update and the opening of a popup part of each check.
        for (eEventType type :
             {eEventType::UPDATE_UPGRADE_POINT_UI, eEventType::UPDATE_COIN_UI, eEventType::UPDATE_EXP_UI,
              eEventType::OPEN_ITEM_SHOP_POPUP, eEventType::OPEN_UPGRADE_POPUP, eEventType::OPEN_SKILL_POPUP})
            EventDispatcher::Instance().AddEventHandler(
                type, EventHandler<>::Keyed(this, &events, [this](short id) { events.push_back(id); }));
    }
    void TearDown() override {
        // The HUD is detached before the base fixture takes its world down, while the hud member
        // is still alive.
        hudToken.Reset();
        GameStateTest::TearDown();
    }

    // Storing the text alone would leave the numbers loaded earlier in use, so Normal is loaded
    // again. The first line belongs to index 0: "1\n5\n9\n" gives 5 at index 1.
    void UseAppearanceCurve(const std::string& lines) {
        platform::Resources::Instance().Put(
            BalanceManager::CurvePath(eDifficulty::Normal, "special_enemy_appearance"), lines);
        BalanceManager::Instance().LoadBalance(eDifficulty::Normal);
    }

    // Points into the DungeonInfo owned by the saved game and does not keep it alive.
    DungeonInfo* run = nullptr;
    std::shared_ptr<ProgressHero> hero;
    ProgressHud hud;
    std::vector<int> events;
    Slot<IGameHudService>::Token hudToken;
};

enum class Gain { Gold, Upgrade, Exp };

// One gain gives at most one level, and whatever exceeds the goal is dropped. With 9 of 10 gold,
// 25 more makes 34: level 2, 0 points left and no carry of the 24. The score still counts the
// whole gain, 25 x 2 = 50.
TEST_F(ProgressionTest, AGainSendsItsEventsAndLevelsUpAtMostOnce) {
    struct Case {
        const char* name;
        Gain gain;
        float points;
        int goal;
        float amount;
        std::vector<int> events;
        float pointsAfter;
        int levelAfter;
        std::vector<std::string> hudCalls;
        float score;
    };
    // The scores follow a fixed rate per point: 2 for gold (3 gives 6), 1.2 for upgrade points (2
    // gives 2.4) and 3 for experience (100 gives 300). Reaching the goal exactly is enough, as 7 +
    // 3 against 10 shows.
    const Case cases[] = {
        {"gold 9 of 10 plus 25", Gain::Gold, 9, 10, 25, {63, 63, 68}, 0, 2, {"coin0"}, 50},
        {"gold short of the goal", Gain::Gold, 2, 10, 3, {63}, 5, 1, {}, 6},
        {"upgrade points exactly at the goal", Gain::Upgrade, 7, 10, 3, {62, 69}, 0, 2, {"upgrade0"}, 3.6f},
        {"upgrade points short", Gain::Upgrade, 7, 10, 2, {62}, 9, 1, {}, 2.4f},
        {"experience far past the goal",
         Gain::Exp,
         0,
         5,
         100,
         {64, 70},
         0,
         2,
         {"exp0", "expText", "expGauge"},
         300},
        {"a goal of 0 levels up every gain",
         Gain::Exp,
         0,
         0,
         0.5f,
         {64, 70},
         0,
         2,
         {"exp0", "expText", "expGauge"},
         1.5f},
    };
    GameManager& game = GameManager::Instance();
    CharacterInfo& h = *hero->record;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        hud.calls.clear();
        *run = DungeonInfo{};
        // The record is shared by all cases, so a level gained in the last one has to be undone.
        // Points and goal are set below for the counter under test.
        h.goldLevel = h.upgradeLevel = h.expLevel = 1;
        // These pointers select the counter, goal, level and score that belong to the gain, so one
        // set of checks serves all three kinds.
        float* points = nullptr;
        int* goal = nullptr;
        int* level = nullptr;
        float* score = nullptr;
        if (c.gain == Gain::Gold) {
            points = &h.goldPoint, goal = &h.goldGoal, level = &h.goldLevel, score = &run->scoreGp;
        } else if (c.gain == Gain::Upgrade) {
            points = &h.upgradePoint, goal = &h.upgradeGoal, level = &h.upgradeLevel, score = &run->scoreUp;
        } else {
            points = &h.expPoint, goal = &h.expGoal, level = &h.expLevel, score = &run->scoreXp;
        }
        *points = c.points;
        *goal = c.goal;
        if (c.gain == Gain::Gold)
            game.IncreaseGold(c.amount);
        else if (c.gain == Gain::Upgrade)
            game.IncreaseUpgradePoint(c.amount);
        else
            game.GetExpPoint(c.amount);
        EXPECT_EQ(events, c.events);
        EXPECT_FLOAT_EQ(*points, c.pointsAfter);
        EXPECT_EQ(*level, c.levelAfter);
        EXPECT_EQ(hud.calls, c.hudCalls);
        EXPECT_FLOAT_EQ(*score, c.score);
        // A level-up sets the next goal of the fixture curves' level 2 on Normal.
        const int nextGoal = c.gain == Gain::Gold ? 26 : c.gain == Gain::Upgrade ? 31 : 40;
        // The new goal replaces the old one whatever that was: the case with a goal of 0 ends with
        // 40.
        if (c.levelAfter == 2)
            EXPECT_EQ(*goal, nextGoal);
        else
            EXPECT_EQ(*goal, c.goal) << "no level-up, no new goal";
    }
}

TEST_F(ProgressionTest, AWoodElfsLevelUpLiftsHealthToAQuarter) {
    struct Case {
        const char* name;
        eRaceType race;
        int health;
        int healthAfter;
    };
    // Maximum health is 100 here, so health reads as a percentage. 24 is lifted to 25, while 25 is
    // already enough and stays.
    const Case cases[] = {
        {"wood elf at 24 percent", eRaceType::WoodElf, 24, 25},
        {"wood elf at 25 percent", eRaceType::WoodElf, 25, 25},
        {"wood elf at 1 health", eRaceType::WoodElf, 1, 25},
        {"elf at 10 percent", eRaceType::Elf, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud.calls.clear();
        hero->record->classInfo->raceType = c.race;
        hero->record->health = c.health;
        hero->record->expPoint = 0;
        // A goal of 1 met by a gain of 1 triggers exactly one level-up per case.
        hero->record->expGoal = 1;
        GameManager::Instance().GetExpPoint(1);
        EXPECT_EQ(hero->record->health, c.healthAfter);
        const bool refreshed = std::count(hud.calls.begin(), hud.calls.end(), "health") == 1;
        // The health display must be refreshed once when health changed and not otherwise. Two
        // refreshes would also fail, because the count is compared with 1.
        EXPECT_EQ(refreshed, c.health != c.healthAfter);
    }
    // The quarter rounds half to even: 0.25 x 50 = 12.5 -> 12; x 54 = 13.5 -> 14.
    hero->record->classInfo->raceType = eRaceType::WoodElf;
    for (auto [maxHealth, quarter] : {std::pair{50, 12}, std::pair{54, 14}}) {
        hero->maxHealth = maxHealth;
        hero->record->health = 1;
        // Calls the level-up itself, without a gain, so points and goal play no part in the
        // rounding check.
        GameManager::Instance().LevelUpExpPoint();
        EXPECT_EQ(hero->record->health, quarter);
    }
}

TEST_F(ProgressionTest, ClassLevelRewardsFromLevelOneToTen) {
    struct Row {
        int level;
        std::array<bool, 4> locks;
        int skillChanges;
        bool raceLocked;
    };
    // Rewards add up along one record, so the rows must stay in order. Slots 0 to 3 open at levels
    // 1, 3, 7 and 9, each even level adds 2 skill changes, and the race is locked from level 5.
    const Row rows[] = {
        {1, {false, true, true, true}, 0, false},   {2, {false, true, true, true}, 2, false},
        {3, {false, false, true, true}, 2, false},  {4, {false, false, true, true}, 4, false},
        {5, {false, false, true, true}, 4, true},   {6, {false, false, true, true}, 6, true},
        {7, {false, false, false, true}, 6, true},  {8, {false, false, false, true}, 8, true},
        {9, {false, false, false, false}, 8, true}, {10, {false, false, false, false}, 10, true},
    };
    UnlockedClassInfo record;
    ASSERT_TRUE(record.CreateNew(eClassType::Ranger));
    // Slot 0 is locked as well, so that its opening at level 1 has to come from the level-up.
    // Starting at level 0 makes the first call reach level 1.
    for (auto& slot : record.flaskInfos)
        slot->isLock = true;
    record.level = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        GameManager::Instance().ClassLevelUp(record);
        EXPECT_EQ(record.level, row.level);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(record.flaskInfos[i]->isLock, row.locks[i]) << "slot " << i;
        EXPECT_EQ(record.availableSkillChanges, row.skillChanges);
        EXPECT_EQ(record.isRaceChangeLocked, row.raceLocked);
    }
}

TEST_F(ProgressionTest, TheCurrentClassLevelsUpExceptAnAdventurerOrAtTen) {
    GameManager& game = GameManager::Instance();
    game.UnlockClass(eClassType::Ranger);
    game.UnlockClass(eClassType::Adventurer);
    auto ranger = game.GetUnlockedClassInfo(eClassType::Ranger);
    ClassInfo& current = *hero->record->classInfo;

    // The level is held twice, in the unlocked record and in the hero's class, and both must move
    // to 5 together.
    ranger->level = current.level = 4;
    ranger->availableSkillChanges = 3;
    game.ClassLevelUp();
    EXPECT_EQ(ranger->level, 5);
    EXPECT_EQ(current.level, 5);
    EXPECT_TRUE(ranger->isRaceChangeLocked);
    // Level 5 is odd and brings no skill changes, so the 3 set above must come through untouched.
    EXPECT_EQ(ranger->availableSkillChanges, 3);

    // Ten is the ceiling: another call leaves the level where it is.
    ranger->level = current.level = 10;
    game.ClassLevelUp();
    EXPECT_EQ(ranger->level, 10);

    current.classType = eClassType::Adventurer;
    current.level = 1;
    game.ClassLevelUp();
    EXPECT_EQ(game.GetUnlockedClassInfo(eClassType::Adventurer)->level, 1);
}

TEST_F(ProgressionTest, UnlockingAnUnlockedClassWritesNothing) {
    GameManager& game = GameManager::Instance();
    platform::Storage& storage = platform::Storage::Instance();
    game.UnlockClass(eClassType::Mage);
    ASSERT_TRUE(storage.Exists(GameManager::GAME_INFO_FILE));
    // With the file deleted, any save by the second unlock would create it again. Its absence
    // shows that nothing was written.
    ASSERT_TRUE(storage.Delete(GameManager::GAME_INFO_FILE));
    game.UnlockClass(eClassType::Mage);
    EXPECT_FALSE(storage.Exists(GameManager::GAME_INFO_FILE));
    EXPECT_EQ(game.GetGameInfo()->unlockedClassInfos.size(), 1u);
    game.LockClass(eClassType::Mage);
    EXPECT_EQ(game.GetUnlockedClassInfo(eClassType::Mage), nullptr);
}

TEST_F(ProgressionTest, ResetsOfAClassRecord) {
    GameManager& game = GameManager::Instance();
    UnlockedClassInfo record;
    ASSERT_TRUE(record.CreateNew(eClassType::Priest));
    // Every field a reset should restore is first moved away from its starting value, otherwise a
    // reset that did nothing would pass.
    record.flaskInfos[2]->perkId = 1005;
    record.availableSkillChanges = 6;
    record.skillPool.clear();
    record.overrideRaceType = eRaceType::Orc;
    record.raceType = eRaceType::Orc;

    game.ResetFlasks(record);
    EXPECT_FALSE(record.flaskInfos[0]->isLock);
    EXPECT_EQ(record.flaskInfos[0]->perkId, 1003);
    EXPECT_EQ(record.flaskInfos[0]->flawId, 1013);
    EXPECT_TRUE(record.flaskInfos[2]->isLock);
    EXPECT_EQ(record.flaskInfos[2]->perkId, -1);

    game.ResetSkills(record);
    EXPECT_EQ(record.availableSkillChanges, 0);
    EXPECT_EQ(record.skillPool.size(), 4u);

    game.ResetRace(record);
    EXPECT_EQ(record.raceType, eRaceType::Undead);
    // The reset restores raceType alone and leaves the override at Orc. Code that wants the
    // override gone has to clear it separately.
    EXPECT_EQ(record.overrideRaceType, eRaceType::Orc);
}

TEST_F(ProgressionTest, TurnsToTheNextSpecialEnemy) {
    UseAppearanceCurve("1\n5\n9\n");
    // The formula past the end of the curve, held between 6 and 9. For a million appearances the
    // power is about 0.501, so the result is about 6 + 2.005 = 8.005, inside both limits.
    const double far = std::min(std::max(6.0 + 0.04 * std::pow(1e6, -0.05) * 100.0, 6.0), 9.0);
    struct Case {
        const char* name;
        int appearances;
        bool zealous;
        double turns;
    };
    // Zealous takes one turn off: 9 becomes 8 at index 2. At index 0 it would turn 1 into 0, so
    // the floor of 1 applies. Index 3 is past the three lines, where the formula gives about 9.79
    // and is cut to 9.
    const Case cases[] = {
        {"from the curve", 1, false, 5},
        {"from the curve, Zealous", 2, true, 8},
        {"the floor of 1", 0, true, 1},
        {"past the curve: the model", 1000000, false, far},
        {"past the curve, Zealous", 1000000, true, far - 1.0},
        {"the model caps at 9", 3, false, 9},
        {"a negative count reads the model at n + 1", -1, false, 9},
    };
    // A reference to the slot in the hero's record, so the new flask lands there and each case can
    // switch the flaw on or off.
    auto& flaw = hero->record->classInfo->flaskInfos[0];
    flaw = std::make_shared<FlaskInfo>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flaw->flawId = c.zealous ? int(eFlask::Zealous) : -1;
        EXPECT_DOUBLE_EQ(GameManager::Instance().GetNextSpecialEnemyAppearanceTurn(c.appearances), c.turns);
    }
}

TEST_F(ProgressionTest, ANewRunsFirstCountdownComesFromTheSchedule) {
    UseAppearanceCurve("3\n6\n");
    GameManager::Instance().CreateDungeonInfo();
    // Expects the second line of the curve, since a new run looks up index 1. It is read through
    // GetDungeonInfo because the run member points at the DungeonInfo made in SetUp.
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->specialEnemyAppearenceCountDown, 6);
    // Without a curve the model answers (9 at the first appearance).
    UseAppearanceCurve("");
    GameManager::Instance().CreateDungeonInfo();
    // At 1 the formula gives 6 + 4 = 10, which the upper limit brings down to 9.
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->specialEnemyAppearenceCountDown, 9);
}

} // namespace
} // namespace morvane::test
