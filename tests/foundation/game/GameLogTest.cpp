/*
 * Checks two separate logs: the statistics of a run, held as comma-separated lines in memory and
 * in game_log.json, and the damage messages that GameLogger prints. GameLogTest fixes the run, the
 * hero, the turn and the clock, so a whole line can be compared as text, and it reads the file
 * back to see that it agrees with memory. The restore tests cover which stored lines survive a
 * version change or a damaged file. DamageLogTest builds its expected text from the same localized
 * kind names that the logger uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/game/GameLogAnalytics.h"
#include "foundation/game/GameLogger.h"
#include "foundation/game/TurnManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Version.h"

namespace morvane::test {
namespace {

// Hero with open fields, so that a test can set any statistic before the log reads it. The items
// and upgrades stay empty because the log line has no column for them.
class StatsHero : public IHeroService {
public:
    std::shared_ptr<CharacterInfo> record = std::make_shared<CharacterInfo>();
    HeroStatistics stats;
    // These ids close the golden line just as they stand, with -1 written out too.
    std::vector<int> slots{2013, -1, 2040, -1};
    std::shared_ptr<CharacterInfo> GetCharacterInfo() override { return record; }
    std::vector<std::shared_ptr<ItemInfo>> GetItemInfos() override { return {}; }
    std::vector<std::shared_ptr<UpgradeInfo>> GetEquippedUpgradeInfos() override { return {}; }
    std::optional<HeroStatistics> GetStatistics() const override { return stats; }
    std::vector<int> GetSkillSlotIds() const override { return slots; }
};

class GameLogTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // The scores are written through a reference into the run that StartRun made, so the run
        // has to come first.
        DungeonInfo& run = StartRun();
        run.scoreGp = 0.125f;     // a tie: to the even 0.12
        run.scoreXp = 0.375f;     // a tie: to the even 0.38
        run.scoreUp = 3.6000001f; // three times 1.2
        run.scoreTurn = 12.0f;    // whole: no point
        HeroStatistics& s = hero->stats;
        // Neighbouring columns get different values, so swapping two of them changes the golden
        // line. The fractions are chosen for the rounding, and -1 shows that a sign is kept.
        s.level = 3;
        s.strength = 4;
        s.dexterity = 5;
        s.vitality = 6;
        s.luck = 7;
        s.baseDamage = 2;
        s.weaponDamage = 9;
        s.maxHealth = 55;
        s.maxArmor = 12;
        s.armorDurability = 60;
        s.armorPiercing = 1;
        s.healthPerPotion = 3;
        s.bonusCoinChance = 10;
        s.bonusPotionChance = 11;
        s.armorPerShield = 1.0f / 3.0f;
        s.bonusShieldChance = 12;
        s.bonusXPChance = 13;
        s.reduceEnemiesAttack = -1;
        s.goldPerCoin = 2.675f;      // just below the tie in single precision: 2.67
        s.upgradePerShield = 0.025f; // just above the tie in single precision: 0.03
        s.experiencePerSkull = 12.5f;
        s.attackingGivesHealth = 14;
        s.poisonFor3Turns = 15;
        s.recoverHealthEachTurn = 16;
        s.damageAttackers = 17;
        s.reduceCooldown = 18;
        // The manager shares this hero object rather than the test's numbers, and the turn count
        // set next becomes the first column of the line.
        GameManager::Instance().Init(hero);
        TurnManager::Instance().SetTurnCount(7);
    }

    std::vector<std::string> FileLines() const {
        // The result of Read is dereferenced at once, so a log must have been written before this
        // is called. Text that does not parse fails the test and yields an empty list.
        auto read = GameLogInfo::FromJson(*folder->Read("game_log.json"));
        EXPECT_TRUE(read) << read.error();
        return read ? read->Logs() : std::vector<std::string>{};
    }

    // Built together with the fixture object, so it already exists when SetUp fills in the
    // statistics.
    std::shared_ptr<StatsHero> hero = std::make_shared<StatsHero>();
};

TEST_F(GameLogTest, GoldenLine) {
    GameLogAnalytics& log = GameLogAnalytics::Instance();
    log.Log();
    // The order is the turn, four scores, the hero's statistics, the time from the fixture's clock
    // and the four skill slots.
    const std::string golden = "7,0.12,0.38,3.6,12,3,4,5,6,7,2,9,55,12,60,1,3,10,11,0.33,12,13,-1,2.67,0.03,"
                               "12.5,14,15,16,17,18,2024-03-05 12:00:00,2013,-1,2040,-1";
    ASSERT_EQ(log.GetGameLogInfo().Logs(), (std::vector<std::string>{golden}));
    // Log writes the file at once; no separate save is called here.
    EXPECT_EQ(FileLines(), (std::vector<std::string>{golden}));
}

TEST_F(GameLogTest, TwoDecimalsRoundHalfToEvenInShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Zeros at the end are dropped, so 12.5 does not become 12.50 and 3 has no point. -0.001
    // rounds to zero and must lose its sign, and a large value is written out without an exponent.
    const Case cases[] = {
        {12.5f, "12.5"},    {3.0f, "3"},    {1.0f / 3.0f, "0.33"},   {0.125f, "0.12"}, {0.375f, "0.38"},
        {-0.125f, "-0.12"}, {-0.001f, "0"}, {1234567.0f, "1234567"}, {0.0f, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameLogAnalytics::TwoDecimals(c.value), c.text);
    }
}

TEST_F(GameLogTest, EqualLineIsNotAddedTwice) {
    GameLogAnalytics& log = GameLogAnalytics::Instance();
    log.Log();
    log.Log(); // same state, same second
    EXPECT_EQ(log.GetGameLogInfo().Logs().size(), 1u);
    // The time is part of the line, so one second is enough to make the text differ while the turn
    // stays 7.
    clock().advance(1.0);
    const std::string first = log.GetGameLogInfo().Logs().front();
    log.Log(); // the same turn a second later: its newer line stands
    ASSERT_EQ(log.GetGameLogInfo().Logs().size(), 1u);
    EXPECT_NE(log.GetGameLogInfo().Logs().front(), first);
    // These lines have no turn number in front, so only a repeat of the last line is dropped. The
    // second a goes, but the a after b stays, which with the turn 7 line makes four.
    log.Log("a");
    log.Log("a");
    log.Log("b");
    log.Log("a");
    EXPECT_EQ(FileLines().size(), 4u);
}

// A run continued from an earlier save plays its turns again: each turn keeps one line, the
// last one written for it.
TEST_F(GameLogTest, ATurnPlayedAgainKeepsOneLine) {
    GameLogAnalytics& log = GameLogAnalytics::Instance();
    // 2,b and 3,b take the places of 2,a and 3,a, and 4,b is simply added; six calls leave four
    // lines.
    for (const char* line : {"1,a", "2,a", "3,a", "2,b", "3,b", "4,b"})
        log.Log(line);
    EXPECT_EQ(log.GetGameLogInfo().Logs(), (std::vector<std::string>{"1,a", "2,b", "3,b", "4,b"}));
    EXPECT_EQ(FileLines().size(), 4u);
}

TEST_F(GameLogTest, NoLineWithoutRunOrHero) {
    GameManager::Instance().GetGameInfo()->dungeonInfo.reset();
    // The hero is still there, so the missing run alone is enough for Log to add nothing.
    GameLogAnalytics::Instance().Log();
    EXPECT_TRUE(GameLogAnalytics::Instance().GetGameLogInfo().Logs().empty());
}

TEST_F(GameLogTest, VersionNumbers) {
    struct Case {
        const char* version;
        int number;
    };
    // The parts are joined without their dots and read as one number: 1.0.12 becomes 1012, and
    // 0.1.0 becomes 010, so 10. Text that is not a number gives 0.
    const Case cases[] = {{"1.0.12", 1012}, {"1.0.6", 106}, {"1.0.x", 0}, {"", 0}, {"0.1.0", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(GameLogAnalytics::ConvertVersionToInt(c.version), c.number);
    }
}

// A restored run keeps the file's lines only when this version wrote them.
TEST_F(GameLogTest, RestoredLogFollowsTheVersionRule) {
    const int running = GameLogAnalytics::RunningVersionNumber();
    const std::string same = std::to_string(running);
    // Derived from the running number, so the case stays an older version whenever the program's
    // own version changes.
    const std::string older = std::to_string(running - 1);
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> kept;
        bool keptAside;
    };
    // A missing version counts as a different one and loses its lines. The damaged case carries
    // the right version but lacks its closing brackets. It has to stay last: the cases share one
    // folder, and its set-aside copy would still be listed in any case after it.
    const Case cases[] = {
        {"same version", "{\"version\": " + same + ", \"Logs\": [\"1,a\", \"2,b\"]}", {"1,a", "2,b"}, false},
        {"older version", "{\"version\": " + older + ", \"Logs\": [\"1,a\"]}", {}, false},
        {"no version", "{\"Logs\": [\"1,a\"]}", {}, false},
        {"damaged", "{\"version\": " + same + ", \"Logs\": [\"1,a\"", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.keptAside)
            expectError("game_log.json cannot be read");
        folder->Place("game_log.json", c.file);
        GameLogAnalytics& log = GameLogAnalytics::Instance();
        log.LoadFromFile();
        EXPECT_EQ(log.GetGameLogInfo().Logs(), c.kept);
        // Loading also writes the file again, so even after dropped lines or damage it holds the
        // running version and the same lines as memory.
        auto written = GameLogInfo::FromJson(*folder->Read("game_log.json"));
        ASSERT_TRUE(written) << written.error();
        EXPECT_EQ(written->version, running);
        EXPECT_EQ(written->Logs(), c.kept);
        EXPECT_EQ(folder->ListNames().find(".damaged") != std::string::npos, c.keptAside);
    }
}

TEST_F(GameLogTest, NewLogIsWrittenIndentedWithTheRunningVersion) {
    GameLogAnalytics::Instance().InitializeNewLog();
    // Two spaces of indentation, an empty list on one line and no newline at the end; the file and
    // SerializeGameLog must both match this exactly.
    const std::string expected =
        "{\n  \"version\": " + std::to_string(GameLogAnalytics::RunningVersionNumber()) +
        ",\n  \"Logs\": []\n}";
    EXPECT_EQ(*folder->Read("game_log.json"), expected);
    EXPECT_EQ(GameLogAnalytics::Instance().SerializeGameLog(), expected);
}

// A damaged file met on first use is kept aside instead of being written over.
TEST_F(GameLogTest, DamagedFileOnFirstUseIsKeptAside) {
    expectError("game_log.json cannot be read");
    folder->Place("game_log.json", "{\"version\": 3, \"Logs\": [");
    // No load is called here; the first request for the log reads the file, finds it cut off and
    // starts with an empty list.
    EXPECT_TRUE(GameLogAnalytics::Instance().GetGameLogInfo().Logs().empty());
    // The dot at the end makes the search match a longer name, that of the copy, and not
    // game_log.json itself.
    EXPECT_NE(folder->ListNames().find("game_log.json."), std::string::npos);
    EXPECT_TRUE(folder->Exists("game_log.json"));
}

TEST_F(GameLogTest, FailedWriteKeepsTheLine) {
    expectError("Could not write game_log.json: ");
    GameLogAnalytics& log = GameLogAnalytics::Instance();
    {
        // Writes fail only while this object lives, so the inner block limits the failure to the
        // one Log call.
        FailingWrites failing;
        log.Log("1,a");
    }
    EXPECT_EQ(log.GetGameLogInfo().Logs(), (std::vector<std::string>{"1,a"}));
}

class DamageLogTest : public GameStateTest {
protected:
    // Expected text of one damage entry with maximum 50 and damage 3: hp 38 gives 38/50 -3, then
    // the localized kind in brackets and a newline.
    static std::string Line(GameLogType kind, int hp) {
        return platform::format("{0}/{1} -{2}", hp, 50, 3) + " (" +
               LocalizationManager::Instance().GetLocalizedText(EnumToString(kind)) + ")\n";
    }
};

TEST_F(DamageLogTest, PrintLogsShowsTheLastTenAndStopsAtTheDeath) {
    GameLogger& logger = GameLogger::Instance();
    // With the twelve hits that follow there are thirteen entries, so this one and the first two
    // hits fall out of the last ten.
    logger.Log(1, "start", 50, 50, 0, GameLogType::GAME_START);
    for (int i = 0; i < 12; ++i)
        logger.Log(i, "{0}/{1} -{2}", 40 - i, 50, 3, GameLogType::DAMAGE_FROM_SPIKED);
    std::string lastTen;
    // The hits numbered 2 to 11 remain, with health from 38 down to 29, oldest first.
    for (int i = 2; i < 12; ++i)
        lastTen += Line(GameLogType::DAMAGE_FROM_SPIKED, 40 - i);
    EXPECT_EQ(logger.PrintLogs(), lastTen);

    logger.ClearLogs();
    logger.Log(1, "{0}/{1} -{2}", 5, 50, 3, GameLogType::DAMAGE_FROM_BRUTE);
    // The turn entry must not appear in the output.
    logger.Log(1, "turn", 5, 50, 0, GameLogType::TURN_COUNT);
    logger.Log(1, "{0}/{1} -{2}", 0, 50, 3, GameLogType::DAMAGE_FROM_POISON_DEBUFF);
    // The death message is printed as it is, with its {0} unfilled and no kind in brackets. It
    // ends the output, so the hit logged after it is left out.
    logger.Log(1, "You died {0}", 0, 50, 0, GameLogType::DIE);
    logger.Log(2, "{0}/{1} -{2}", 0, 50, 3, GameLogType::DAMAGE_FROM_SNIPER);
    EXPECT_EQ(logger.PrintLogs(), Line(GameLogType::DAMAGE_FROM_BRUTE, 5) +
                                      Line(GameLogType::DAMAGE_FROM_POISON_DEBUFF, 0) + "You died {0}\n");
}

TEST_F(DamageLogTest, LoggerIsTheHerosDamageLogWhileItLives) {
    GameLogger& logger = GameLogger::Instance();
    ASSERT_EQ(GameServices::Slots().damageLog.Get(), &logger);
    logger.object().destroy();
    // Destruction takes effect with the step; after it the slot must no longer point at the dead
    // logger.
    step();
    EXPECT_EQ(GameServices::Slots().damageLog.Get(), nullptr);
    // Find answers null here and does not make a new logger.
    EXPECT_EQ(GameLogger::Find(), nullptr);
}

} // namespace
} // namespace morvane::test
