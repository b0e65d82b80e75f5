/*
 * Checks how a saved run is read back, continued and saved again. Each test starts from the same
 * fixture file: ContinueFixture opens it as it is, ContinueEdited changes the record and writes it
 * out first, which is how out-of-range numbers and unusable heroes get into the file. What follows
 * is read from the live hero, the board, the managers or the file in the data folder. Tests with
 * several cases run TearDown and SetUp between them, so that no run left in the managers reaches
 * the next case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

#include "GameScreenFixture.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "hero/skills/SkillSlotManager.h"
#include "hero/upgrades/Upgrade.h"
#include "platform/Log.h"

namespace morvane::test {
namespace {

// A Ranger on turn 12: a Fireball saved at level 9 (the table's maximum is 5) with 2 turns of
// charge in slot 1 and a Volley in slot 3; two Poison records (stacks 2 and 7), a Fracture and
// a Weak (not restored); two weapon upgrades and one accessory upgrade; saved at class level 1 while the
// unlocked class has reached level 5.
std::string savedRun() {
    // A file that cannot be opened gives an empty string; both callers check for that before they
    // use the text.
    std::ifstream in(std::string(MORVANE_TEST_FIXTURES) + "/SavedRun/game_info.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RestoredRunTest : public GameScreenWorld {
protected:
    // Places the file, reads it into a record, hands that to the GameManager and opens the screen.
    // A negative counter leaves the turn counter alone. A failed ASSERT in here returns from this
    // helper only, not from the test that called it.
    void ContinueFixture(int turnCounterAtStart = -1) {
        fixture = savedRun();
        ASSERT_FALSE(fixture.empty());
        dataFolder().Place(GameConstants::GAME_INFO_PATH, fixture);
        auto loaded = std::make_shared<GameInfo>();
        ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *loaded),
                  platform::SavedFile::Read::Parsed);
        GameManager::Instance().UpdateGameInfo(loaded);
        // Set after the run is handed over and before the screen opens, so that the first frame
        // meets this number.
        if (turnCounterAtStart >= 0)
            TurnManager::Instance().SetTurnCount(turnCounterAtStart);
        OpenScreen(false);
    }
    // The fixture run with `edit` made to it, written and read back as a hand-edited file is.
    void ContinueEdited(const std::function<void(GameInfo&)>& edit) {
        fixture = savedRun();
        ASSERT_FALSE(fixture.empty());
        dataFolder().Place(GameConstants::GAME_INFO_PATH, fixture);
        auto edited = std::make_shared<GameInfo>();
        ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *edited),
                  platform::SavedFile::Read::Parsed);
        edit(*edited);
        // The edited record replaces the fixture in the folder, and the run is then continued from
        // there. Handing the record straight to the GameManager would skip the reading, where
        // numbers are bounded.
        dataFolder().Place(GameConstants::GAME_INFO_PATH, edited->ToJson());
        ContinueSavedFile();
    }
    // The untouched text of the fixture file, kept so that a test can tell whether the game has
    // written the file since.
    std::string fixture;
};

// Follows one saved hero through skills, debuffs, upgrades and class level, and checks both the
// live objects and the record behind them, since the next save is made from what the run holds.
TEST_F(RestoredRunTest, TheSavedHeroComesBackAsItWasSaved) {
    ContinueFixture();
    std::shared_ptr<Character> hero = main->GetCharacter();
    ASSERT_TRUE(hero);

    std::shared_ptr<Skill> fireball = SkillSlotManager::Instance().GetSkill(kFixtureFireballSkill);
    ASSERT_TRUE(fireball);
    EXPECT_EQ(fireball->Level(), 5) << "clamped to the table's max_level";
    EXPECT_EQ(HeroRecord().activeSkillInfos[1]->level, 5) << "and written back into the record";
    EXPECT_EQ(fireball->Cool(), 2) << "its charge kept";
    // The skill is found by its slot and by its id, and both must lead to the same object.
    EXPECT_EQ(hero->activeSkills[1], hero->GetActiveSkill(kFixtureFireballSkill));
    ASSERT_TRUE(SkillSlotManager::Instance().GetSkill(kFixtureVolleySkill));
    EXPECT_EQ(SkillSlotManager::Instance().GetSkill(kFixtureVolleySkill)->Level(), 3);

    struct Held {
        eDebuff type;
        int stack, duration;
    };
    // Of the two Poison records the first counts: stack 2, neither the later 7 nor a sum of 9.
    const Held held[] = {{eDebuff::Poison, 2, 4}, {eDebuff::Fracture, 1, 2}};
    ASSERT_EQ(hero->GetDebuffs().size(), 2u) << "the first record of each kind that outlasts a save";
    EXPECT_FALSE(hero->GetDebuff(eDebuff::Weak)) << "a Weak comes back with its Freezing, not from the file";
    for (const Held& h : held) {
        SCOPED_TRACE(int(h.type));
        std::shared_ptr<Debuff> debuff = hero->GetDebuff(h.type);
        ASSERT_TRUE(debuff);
        EXPECT_EQ(debuff->Stack, h.stack);
        EXPECT_EQ(debuff->Duration, h.duration);
    }

    // Lists the ids of an item's upgrades in their order. A slot without an item gives an empty
    // list, just as an item without upgrades does.
    auto upgradeIds = [&](eItemType type) {
        std::vector<int> ids;
        if (std::shared_ptr<IItem> item = hero->GetEquipment(type))
            for (const auto& upgrade : item->GetUpgrades())
                ids.push_back(upgrade->info->id);
        return ids;
    };
    EXPECT_EQ(upgradeIds(eItemType::weapon), (std::vector<int>{kFixtureWeaponUpgrade, kFixtureGoldUpgrade}));
    EXPECT_EQ(upgradeIds(eItemType::accessory), (std::vector<int>{kFixtureGoldUpgrade}));
    EXPECT_TRUE(upgradeIds(eItemType::helmet).empty());

    // The file says level 1 for the hero's class and 5 for the unlocked class.
    EXPECT_EQ(hero->characterInfo->classInfo->level, 5) << "the class level earned since wins";
    EXPECT_EQ(hero->GetHealth(), 17) << "the first turn of a visit does not tick the poison";
    EXPECT_TRUE(turns.empty());
}

// The first frame saves only when the turn counter has moved past the saved run's count.
TEST_F(RestoredRunTest, TheFirstFrameSavesOnlyWhenTheCountersDiffer) {
    struct Case {
        const char* name;
        int counter; // -1: as the saved run says
        bool saved;
    };
    // The saved run is on turn 12. Left alone, the counter agrees with it; 13 is one turn further.
    const Case cases[] = {{"counters agree: the file is left as it was", -1, false},
                          {"the counter moved on: the run is saved", 13, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the world that GoogleTest has already set up; later ones rebuild it.
        // The fixture object stays the same through TearDown and SetUp, so its list of turns has
        // to be emptied by hand.
        if (&c != cases) {
            TearDown();
            turns.clear();
            SetUp();
        }
        ContinueFixture(c.counter);
        const std::string now = dataFolder().Read(GameConstants::GAME_INFO_PATH).value_or("");
        // Compares the file with the original text, so even a save that changed nothing but the
        // layout would count as written.
        EXPECT_EQ(now != fixture, c.saved);
        if (c.saved) {
            auto saved = std::make_shared<GameInfo>();
            ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved),
                      platform::SavedFile::Read::Parsed);
            EXPECT_EQ(saved->dungeonInfo->turnCount, 13);
        }
    }
}

// Played on, the hero's effects go into the turn's save with what is left of them.
TEST_F(RestoredRunTest, TheTurnSaveKeepsEveryDebuffWithItsStackAndDuration) {
    ContinueFixture();
    std::shared_ptr<Character> hero = main->GetCharacter();
    // The file holds stack 2, so a 3 in the new save can only have come from the live debuff.
    hero->GetDebuff(eDebuff::Poison)->Stack = 3;
    ASSERT_TRUE(PlayCoinMove());
    // The save belongs to the turn just played, so the file is read only after the turn has run
    // through and input is open again.
    ASSERT_TRUE(UntilInputOpen());
    auto saved = std::make_shared<GameInfo>();
    ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved),
              platform::SavedFile::Read::Parsed);
    std::vector<std::tuple<int, int, int>> records;
    for (const auto& d : saved->characterInfo->debuffInfos)
        records.emplace_back(int(d->debuffType), d->stack, d->duration);
    // The order is part of the check: Poison before Fracture, as they were restored, and with the
    // durations they were loaded with.
    EXPECT_EQ(records, (std::vector<std::tuple<int, int, int>>{{int(eDebuff::Poison), 3, 4},
                                                               {int(eDebuff::Fracture), 1, 2}}));
}

// Every number the arithmetic of a run multiplies, doubles or steps is bounded when the run is
// read back; set to either end of the int range, the run continues and plays a turn cycle with
// no overflow (the sanitizers stop the test on one).
TEST_F(RestoredRunTest, ExtremeSavedNumbersAreBoundedAndTheRunPlaysOn) {
    using Edit = std::function<void(GameInfo&, int)>;
    using Read = std::function<int()>;
    // Makes an edit that puts an enemy with ordinary numbers at row 3, column 3 and then lets
    // `set` push a single one of them to the extreme. The id and `set` are captured by value
    // because the edit is kept in the table and runs long after this call has returned.
    auto enemyCell = [](int id, std::function<void(EnemyBlockInfo&, int)> set) -> Edit {
        return [id, set](GameInfo& info, int extreme) {
            auto enemy = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(id, 3, 3);
            enemy->damage = 2;
            enemy->health = enemy->maxHealth = 5;
            enemy->state = int(eEnemyState::ready_for_attack);
            set(*enemy, extreme);
            info.dungeonInfo->boardInfos[3][3] = enemy;
        };
    };
    // Reads the record from the live board, so a check sees what the game has made of the file.
    auto cellRecord = [](int row, int col) {
        return Board::Instance().GetBlockBehaviour(row, col)->GetBlock()->blockInfo;
    };
    auto enemyAt = [cellRecord](int row, int col) {
        // The cast gives null for a block that is no enemy, so the readers in the table need the
        // edited enemy to have come back at its cell.
        return std::dynamic_pointer_cast<EnemyBlockInfo>(cellRecord(row, col));
    };
    auto poisonedSkull = [](std::function<void(DebuffInfo&, int)> set) -> Edit {
        return [set](GameInfo& info, int extreme) {
            auto poison = std::make_shared<DebuffInfo>(eDebuff::Poison, 2, 3);
            set(*poison, extreme);
            // Replaces the debuffs of the cell, so index 0 in the readers is sure to be this
            // poison.
            info.dungeonInfo->boardInfos[0][0]->debuffInfos = {poison};
        };
    };
    struct Case {
        const char* name;
        Edit edit;
        Read read;
        // What the low and the high extreme must have become after reading.
        int low, high;
    };
    // INT_MIN must come back as the low bound and INT_MAX as the high one: a Golden's countdown
    // turns into 0 or 5, a block poison's stack into 1 or 1'000. The countdown to the next special
    // enemy is the only one that may stay negative.
    const Case cases[] = {
        {"an Assassin's damage", enemyCell(int(eEnemyType::Assassin), [](auto& e, int v) { e.damage = v; }),
         [=] { return enemyAt(3, 3)->damage; }, 0, 1'000'000},
        {"a Golden's countdown", enemyCell(int(eEnemyType::Golden), [](auto& e, int v) { e.countdown = v; }),
         [=] { return enemyAt(3, 3)->countdown; }, 0, 5},
        {"a Kamikaze's countdown",
         enemyCell(int(eEnemyType::Kamikaze), [](auto& e, int v) { e.countdown = v; }),
         [=] { return enemyAt(3, 3)->countdown; }, 0, 5},
        {"a BloodSeeker's maximum health",
         enemyCell(int(eEnemyType::BloodSeeker), [](auto& e, int v) { e.maxHealth = v; }),
         [=] { return enemyAt(3, 3)->maxHealth; }, 0, 1'000'000},
        {"a reliquary's generation",
         [](GameInfo& info, int extreme) {
             auto coin = std::make_shared<CoinBlockInfo>();
             coin->row = coin->col = 3;
             coin->isReliquary = true;
             coin->countOfReliquary = extreme;
             info.dungeonInfo->boardInfos[3][3] = coin;
         },
         [=] { return std::static_pointer_cast<CoinBlockInfo>(cellRecord(3, 3))->countOfReliquary; }, 0,
         1'000'000},
        {"a block poison's damage", poisonedSkull([](DebuffInfo& d, int v) { d.damage = v; }),
         [=] { return cellRecord(0, 0)->debuffInfos.at(0)->damage; }, 0, 1'000'000},
        {"a block poison's stack", poisonedSkull([](DebuffInfo& d, int v) { d.stack = v; }),
         [=] { return cellRecord(0, 0)->debuffInfos.at(0)->stack; }, 1, 1'000},
        {"a passive skill's level",
         [](GameInfo& info, int extreme) {
             info.characterInfo->passiveSkillInfos = {
                 std::make_shared<SkillInfo>(2000, extreme, eSkillType::passive, 1, -1)};
         },
         [this] { return HeroRecord().passiveSkillInfos.at(0)->level; }, 0, 5},
        {"the hero's poison damage",
         [](GameInfo& info, int extreme) { info.characterInfo->debuffInfos.at(0)->damage = extreme; },
         [this] { return HeroRecord().debuffInfos.at(0)->damage; }, 0, 1'000'000},
        // The hero's damage and piercing are an upgrade's level times its value.
        {"a weapon upgrade's level",
         [](GameInfo& info, int extreme) { info.characterInfo->upgradeInfos.at(0)->level = extreme; },
         [this] { return HeroRecord().upgradeInfos.at(0)->level; }, 1, 1'000},
        {"the run's count of special enemies",
         [](GameInfo& info, int extreme) { info.dungeonInfo->specialEnemyAppearence = extreme; },
         [] { return GameManager::Instance().GetDungeonInfo()->specialEnemyAppearence; }, 0, 1'000'000},
        {"the run's countdown to the next special enemy",
         [](GameInfo& info, int extreme) { info.dungeonInfo->specialEnemyAppearenceCountDown = extreme; },
         [] { return GameManager::Instance().GetDungeonInfo()->specialEnemyAppearenceCountDown; }, -1'000'000,
         1'000'000},
        {"the run's kills", [](GameInfo& info, int extreme) { info.dungeonInfo->killedEnemyCount = extreme; },
         [] { return GameManager::Instance().GetDungeonInfo()->killedEnemyCount; }, 0, 1'000'000'000},
        {"the class's kills over its runs",
         [](GameInfo& info, int extreme) { info.unlockedClassInfos.at(0)->killedEnemyCount = extreme; },
         [] { return GameManager::Instance().GetUnlockedClassInfo(eClassType::Ranger)->killedEnemyCount; }, 0,
         1'000'000'000},
    };
    bool first = true;
    for (const Case& c : cases)
        for (const int extreme : {INT_MIN, INT_MAX}) {
            SCOPED_TRACE(std::string(c.name) + (extreme < 0 ? " at the low end" : " at the high end"));
            // The flag spans both loops, so only the very first run uses the world already set up.
            // The high end of a number gets a fresh world too, not the one its low end was played
            // in.
            if (!first) {
                TearDown();
                turns.clear();
                SetUp();
            }
            first = false;
            allowErrors(); // a Lich without its reliquary's history, and the like
            // Capturing by reference is enough here: the edit runs inside this call, while the
            // case and the extreme still exist.
            ContinueEdited([&](GameInfo& info) { c.edit(info, extreme); });
            // Read before the move, because playing a turn may change the number.
            EXPECT_EQ(c.read(), extreme < 0 ? c.low : c.high);
            // Bounding a number must not pass in silence: the log has to carry a warning about the
            // saved run.
            EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning, "Saved run:"));
            ASSERT_TRUE(PlayCoinMove());
            // Even a bounded number can be deadly, such as an Assassin's damage of 1'000'000, so a
            // game over is as good an end of the turn as open input.
            ASSERT_TRUE(stepUntil(
                [this] { return player->IsInputOpen() || GameManager::Instance().isGameOver; }, 3000));
        }
}

// Game over adds the run's kills to its class's: both at the top of what a file may hold still
// add up inside an int.
TEST_F(RestoredRunTest, GameOverAddsTheKillsOfAnEditedSaveWithoutOverflow) {
    // Reading brings each kill count from INT_MAX down to 1'000'000'000. Their sum, 2'000'000'000,
    // still fits below the int limit of 2'147'483'647. The play count is bounded to the same
    // number and then goes up by one.
    ContinueEdited([](GameInfo& info) {
        info.dungeonInfo->killedEnemyCount = INT_MAX;
        info.unlockedClassInfos.at(0)->killedEnemyCount = INT_MAX;
        info.unlockedClassInfos.at(0)->playCount = INT_MAX;
    });
    allowErrors(); // no rank server and the like
    GameManager& game = GameManager::Instance();
    // Set on the live hero once the run is open; a file that already said 0 would be refused, as
    // the next test shows.
    main->GetCharacter()->GetCharacterInfo()->health = 0;
    game.GameOver();
    // The totals are read only when the settlement is over, so that none is caught half added.
    ASSERT_TRUE(stepUntil([&] { return !game.IsSettlementPending(); }, 100));
    const auto unlocked = game.GetUnlockedClassInfo(eClassType::Ranger);
    EXPECT_EQ(unlocked->killedEnemyCount, 2'000'000'000);
    EXPECT_EQ(unlocked->playCount, 1'000'000'001);
}

// A saved hero the tables cannot build, or one without health, would stop the game screen at
// its first frame or turn every time the file is opened: the screen refuses it, says why, keeps
// the file aside and goes back to the menu.
TEST_F(RestoredRunTest, AHeroTheTablesCannotBuildIsRefusedAndItsFileKeptAside) {
    struct Case {
        const char* name;
        std::function<void(GameInfo&)> edit;
        // Part of the message that must turn up both in the refusal and in the error log.
        const char* said;
    };
    // Unlike the numbers in the test above, these values are not pulled into range: a health of -5
    // is refused, not raised to 1. An empty class record is reported as class 0, while a missing
    // one has a message of its own. In the last case the hero itself is sound and only the list of
    // unlocked classes is empty.
    const Case cases[] = {
        {"class 999", [](GameInfo& i) { i.characterInfo->classInfo->classType = eClassType(999); },
         "the saved hero's class 999 is not in the class table"},
        {"class -5", [](GameInfo& i) { i.characterInfo->classInfo->classType = eClassType(-5); },
         "the saved hero's class -5 is not in the class table"},
        {"an empty class record",
         [](GameInfo& i) { i.characterInfo->classInfo = std::make_shared<ClassInfo>(); },
         "the saved hero's class 0 is not in the class table"},
        {"race 999", [](GameInfo& i) { i.characterInfo->classInfo->raceType = eRaceType(999); },
         "the saved hero's race 999 is not in the race table"},
        {"difficulty 99", [](GameInfo& i) { i.characterInfo->difficulty = eDifficulty(99); },
         "the saved hero's difficulty 99 is not one of the four"},
        {"difficulty -5", [](GameInfo& i) { i.characterInfo->difficulty = eDifficulty(-5); },
         "the saved hero's difficulty -5 is not one of the four"},
        {"health 0", [](GameInfo& i) { i.characterInfo->health = 0; }, "the saved hero's health is 0"},
        {"health -5", [](GameInfo& i) { i.characterInfo->health = -5; }, "the saved hero's health is -5"},
        {"no class record", [](GameInfo& i) { i.characterInfo->classInfo.reset(); },
         "the saved hero has no class record"},
        {"no hero record", [](GameInfo& i) { i.characterInfo.reset(); },
         "the saved game holds no hero record"},
        {"a class not unlocked", [](GameInfo& i) { i.unlockedClassInfos.clear(); },
         "the saved hero's class 101 is not unlocked"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal leaves the game in the menu without a run, so each later case starts from a
        // rebuilt world.
        if (!first) {
            TearDown();
            turns.clear();
            SetUp();
        }
        first = false;
        // The refusal is logged as an error, which the test has to permit before the run is
        // continued.
        allowErrors();
        ContinueEdited(c.edit);
        GameManager& game = GameManager::Instance();
        EXPECT_NE(game.runRefusal.find(c.said), std::string::npos) << game.runRefusal;
        EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Error, c.said));
        EXPECT_FALSE(game.character) << "no hero was built";
        // The player ends up in the menu and not on a half-opened game screen.
        EXPECT_EQ(SceneTransitionManager::Instance().sceneName, "MenuScene");
        // The file goes aside whole; the next start does not meet the run again.
        EXPECT_FALSE(dataFolder().Exists(GameConstants::GAME_INFO_PATH));
        // The run is gone from memory as well as from its place in the data folder, so the menu
        // has nothing left to continue.
        EXPECT_FALSE(game.HasDungeonInfo());
    }
}

} // namespace
} // namespace morvane::test
