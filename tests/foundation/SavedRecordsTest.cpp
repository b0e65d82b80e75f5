/*
 * Pins the exact text of the saved records and checks that reading it gives equal records back.
 * Most tests build a record tree by hand, write it, look for fragments of the text and parse it
 * again; the tests on TableRecords load the data tables first, because class creation and item
 * types draw on them. Board cells and the waiting enemy are polymorphic and carry a "$type" name
 * where their kind is not the plain one. Member order, nulls and spacing all count, so a changed
 * record layout shows up here as a changed string.
 */
#include <gtest/gtest.h>

#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/records/GameInfo.h"
#include "foundation/records/HighScoreInfo.h"
#include "platform/Json.h"
#include "platform/Version.h"

using namespace morvane;
namespace json = morvane::platform::json;

namespace {

// Builds a game whose board is the single given row. The dungeon record is made by hand, since
// CreateNew leaves that member null.
std::shared_ptr<GameInfo> gameWithBoard(std::vector<std::shared_ptr<BlockInfo>> row) {
    auto g = std::make_shared<GameInfo>();
    g->CreateNew();
    g->dungeonInfo = std::make_shared<DungeonInfo>();
    g->dungeonInfo->boardInfos.push_back(std::move(row));
    return g;
}

TEST(SavedRecords, NewGameInfoIsCompactWithNullMembers) {
    GameInfo g;
    g.CreateNew();
    // The lists start out empty while the single records are null. The version comes from
    // platform::version(), so the expected text follows a version change.
    EXPECT_EQ(g.ToJson(),
              "{\"version\":\"" + platform::version() +
                  "\",\"unlockedClassInfos\":[],\"characterInfo\":null,\"lastPlayedCharacterInfo\":null,"
                  "\"dungeonInfo\":null,\"isTutorial\":false,\"dicTutorial\":{}}");
}

TEST(SavedRecords, CellsCarryTypeExactlyWhenNotPlain) {
    auto chain = std::make_shared<BlockInfo>();
    // Only the number is changed, the object is still a plain BlockInfo. The type name in the text
    // follows the class and not blockType, so this cell gets none.
    chain->blockType = int(eBlockType::chain);
    auto coin = std::make_shared<CoinBlockInfo>();
    coin->row = 0;
    coin->col = 1;
    // CoinBlockInfo declares its own countOfReliquary, which hides the one in BlockInfo. An
    // unqualified access reaches the derived field, and the two hold 3 and 99 here.
    coin->countOfReliquary = 3;
    coin->BlockInfo::countOfReliquary = 99; // the hidden base field is not saved
    auto g = gameWithBoard({chain, coin});
    const std::string text = g->ToJson();
    // The plain cell has countOfReliquary right after blockType. The coin cell drops it there and
    // writes its own after the inherited members, so the name occurs once per cell.
    EXPECT_NE(
        text.find("[[{\"row\":0,\"col\":0,\"blockType\":5,\"countOfReliquary\":0,\"debuffInfos\":[],"
                  "\"buffInfos\":[],\"isReliquary\":false},{\"$type\":\"CoinBlockInfo, Morvane\",\"row\":0,"
                  "\"col\":1,\"blockType\":0,\"debuffInfos\":[],\"buffInfos\":[],\"isReliquary\":false,"
                  "\"countOfReliquary\":3}]]"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("99"), std::string::npos);

    auto back = GameInfo::FromJson(text);
    ASSERT_TRUE(back.hasValue()) << back.error();
    const auto& row = back->dungeonInfo->boardInfos.at(0);
    ASSERT_EQ(row.size(), 2u);
    // A cell without a type name is read as a plain BlockInfo.
    EXPECT_EQ(row[0]->JsonTypeName(), "BlockInfo");
    auto coinBack = std::dynamic_pointer_cast<CoinBlockInfo>(row[1]);
    ASSERT_TRUE(coinBack);
    EXPECT_EQ(coinBack->countOfReliquary, 3);
    // The base field was not in the text, so it comes back with its default and not with 99.
    EXPECT_EQ(coinBack->BlockInfo::countOfReliquary, 0);
}

TEST(SavedRecords, EveryCellKindReadsBack) {
    auto potion = std::make_shared<PotionBlockInfo>();
    potion->potionType = ePotionType::Mana;
    potion->debuffInfos.push_back(std::make_shared<DebuffInfo>(eDebuff::Poison, 2, 3));
    auto sword = std::make_shared<SwordBlockInfo>();
    sword->weaponType = eWeaponType::magic_sword;
    // This is the next float above 3.6f. Its text needs eight digits, and a shorter "3.6" would
    // read back as a different number.
    sword->buffInfos.push_back(std::make_shared<BuffInfo>(eBuff::BoostWeapon, 2, 3.6000001f));
    auto pumpkin = std::make_shared<PumpkinBlockInfo>();
    pumpkin->remainTurn = 4;
    auto enemy = std::make_shared<EnemyBlockInfo>();
    enemy->enemyType = int(eEnemyType::Regular);
    enemy->health = 12;
    enemy->armorIgnoreChange = 12.5;
    auto king = std::make_shared<PumpkinKingEnemyBlockInfo>();
    king->distributeHealth = 7;
    auto gungye = std::make_shared<GungyeEnemyBlockInfo>();
    gungye->state = 2;
    // The state of the base is hidden by the derived one, as with the coin's count. It is set to 1
    // so that saving the wrong field would be noticed.
    gungye->EnemyBlockInfo::state = 1;
    // The checks below address cells by position: 2 potion, 4 sword, 5 pumpkin, 7 enemy, 8 king,
    // 10 citizen and 12 gungye. A kind inserted in the middle shifts these numbers, so a new one
    // is best added at the end.
    std::vector<std::shared_ptr<BlockInfo>> row = {std::make_shared<BlockInfo>(),
                                                   std::make_shared<CoinBlockInfo>(),
                                                   potion,
                                                   std::make_shared<ShieldBlockInfo>(),
                                                   sword,
                                                   pumpkin,
                                                   std::make_shared<DarkGiftBlockInfo>(),
                                                   enemy,
                                                   king,
                                                   std::make_shared<DarkSantaBlockInfo>(),
                                                   std::make_shared<CitizenBlockInfo>(4),
                                                   std::make_shared<SniperEnemyBlockInfo>(),
                                                   gungye};
    auto g = gameWithBoard(row);
    g->dungeonInfo->waitingSpecialEnemyInfo = std::make_shared<DarkSantaBlockInfo>();
    const std::string text = g->ToJson();
    EXPECT_NE(text.find("\"value\":3.6000001"), std::string::npos);
    EXPECT_NE(text.find("\"armorIgnoreChange\":12.5"), std::string::npos);
    EXPECT_NE(text.find("\"waitingSpecialEnemyInfo\":{\"$type\":\"DarkSantaBlockInfo, Morvane\""),
              std::string::npos);

    auto back = GameInfo::FromJson(text);
    ASSERT_TRUE(back.hasValue()) << back.error();
    const auto& cells = back->dungeonInfo->boardInfos.at(0);
    // The sizes have to agree before the loop, which indexes both rows with the same counter.
    ASSERT_EQ(cells.size(), row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(std::string(row[i]->JsonTypeName()));
        // The type name is compared before the casts below, which would give null for a cell read
        // back as the wrong kind.
        EXPECT_EQ(cells[i]->JsonTypeName(), row[i]->JsonTypeName());
    }
    EXPECT_EQ(std::dynamic_pointer_cast<PotionBlockInfo>(cells[2])->potionType, ePotionType::Mana);
    EXPECT_EQ(cells[2]->debuffInfos.at(0)->damage, 2);
    EXPECT_EQ(cells[4]->buffInfos.at(0)->value, 3.6000001f);
    EXPECT_EQ(std::dynamic_pointer_cast<PumpkinBlockInfo>(cells[5])->remainTurn, 4);
    EXPECT_EQ(std::dynamic_pointer_cast<EnemyBlockInfo>(cells[7])->health, 12);
    EXPECT_EQ(std::dynamic_pointer_cast<PumpkinKingEnemyBlockInfo>(cells[8])->distributeHealth, 7);
    EXPECT_EQ(std::dynamic_pointer_cast<CitizenBlockInfo>(cells[10])->id, 4);
    auto gungyeBack = std::dynamic_pointer_cast<GungyeEnemyBlockInfo>(cells[12]);
    EXPECT_EQ(gungyeBack->state, 2);
    // The 1 set above was never written, so the base field has its default again.
    EXPECT_EQ(gungyeBack->EnemyBlockInfo::state, 0);
    EXPECT_EQ(back->dungeonInfo->waitingSpecialEnemyInfo->JsonTypeName(), "DarkSantaBlockInfo");
    // Writing what was read gives the same text.
    EXPECT_EQ(back->ToJson(), text);
}

TEST(SavedRecords, PlainWaitingEnemyHasNoType) {
    auto g = gameWithBoard({});
    // The plain kind of this member is EnemyBlockInfo, so no type name is needed. In a board cell
    // the plain kind is BlockInfo, and there the same record must name itself.
    g->dungeonInfo->waitingSpecialEnemyInfo = std::make_shared<EnemyBlockInfo>();
    EXPECT_NE(g->ToJson().find("\"waitingSpecialEnemyInfo\":{\"row\":0"), std::string::npos);
}

TEST(SavedRecords, TypeNamesOutsideTheAllowListsAreRefused) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // The prefix leaves two objects open, so the cases that use it end in two extra closing
    // braces.
    const std::string prefix = "{\"version\":\"1.0.0\",\"dungeonInfo\":{";
    // The allowed names depend on the place: CoinBlockInfo is a valid board cell but is refused as
    // a waiting enemy. A null error marks a text that must be read without complaint.
    const Case kCases[] = {
        {"a cell naming an unknown kind",
         prefix + "\"boardInfos\":[[{\"$type\":\"System.IO.FileInfo, mscorlib\"}]]}}", "System.IO.FileInfo"},
        {"a waiting enemy naming a cell kind",
         prefix + "\"waitingSpecialEnemyInfo\":{\"$type\":\"CoinBlockInfo, Morvane\"}}}", "CoinBlockInfo"},
        {"a type on a record that is not polymorphic",
         "{\"characterInfo\":{\"$type\":\"CharacterInfo, Morvane\",\"classInfo\":{\"$type\":\"Evil, X\"}}}",
         nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto r = GameInfo::FromJson(c.text);
        if (c.error) {
            ASSERT_TRUE(r.isError());
            // The error has to contain the refused name, so that a broken save can be traced to
            // its cause.
            EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
        } else {
            // Non-polymorphic records ignore "$type" as an unknown member.
            EXPECT_TRUE(r.hasValue()) << r.error();
        }
    }
}

TEST(SavedRecords, FourSlotArraysKeepNulls) {
    GameInfo g;
    g.CreateNew();
    g.characterInfo = std::make_shared<CharacterInfo>();
    g.characterInfo->CreateNew("Hero", eDifficulty::Hard);
    // Slots 0 and 2 are filled, 1 and 3 stay empty. The last two arguments are the cooldown and
    // the slot, as the expected text shows; cool is not passed and starts at 0.
    g.characterInfo->activeSkillInfos[0] = std::make_shared<SkillInfo>(2015, 1, eSkillType::active, 5, 0);
    g.characterInfo->activeSkillInfos[2] = std::make_shared<SkillInfo>(2018, 2, eSkillType::scroll, 3, 2);
    const std::string text = g.ToJson();
    EXPECT_NE(
        text.find("\"activeSkillInfos\":[{\"id\":2015,\"level\":1,\"skillType\":1,\"cool\":0,\"cooldown\":5,"
                  "\"slotIndex\":0},null,{\"id\":2018,"),
        std::string::npos)
        << text;
    // The empty last slot is written as null too, so the position in the array stays equal to the
    // slot number.
    EXPECT_NE(text.find("\"slotIndex\":2},null]"), std::string::npos);
    auto back = GameInfo::FromJson(text);
    ASSERT_TRUE(back.hasValue()) << back.error();
    const auto& slots = back->characterInfo->activeSkillInfos;
    EXPECT_TRUE(slots[0] && !slots[1] && slots[2] && !slots[3]);
    EXPECT_EQ(slots[2]->skillType, eSkillType::scroll);
    EXPECT_EQ(back->characterInfo->nickname, "Hero");
    EXPECT_EQ(back->characterInfo->difficulty, eDifficulty::Hard);
    // The test never sets goldLevel, so the 1 comes from CreateNew and has survived the round
    // trip.
    EXPECT_EQ(back->characterInfo->goldLevel, 1);
}

// A migrated file keeps what it had: a list held as null is written back as null, an empty
// one as empty, and one that received an element as a list.
TEST(SavedRecords, NullListsStayNullAndEmptyOnesEmpty) {
    GameInfo g; // records as made, before any CreateNew: every list is none
    g.unlockedClassInfos.push_back(std::make_shared<UnlockedClassInfo>());
    g.characterInfo = std::make_shared<CharacterInfo>();
    g.characterInfo->classInfo = std::make_shared<ClassInfo>();
    // Clearing a list that is none turns it into an empty one. The two are different states,
    // written as null and [].
    g.characterInfo->buffInfos.clear(); // empty, not none
    g.dungeonInfo = std::make_shared<DungeonInfo>();
    const std::string text = g.ToJson();
    // The closing brackets belong to the fragments: "}]" ties the null pair to the unlocked class
    // inside its array, and "}}" ties it to the class record of the character. Without them one
    // match could satisfy both.
    const char* nulls[] = {"\"dicTutorial\":null",
                           "\"flaskInfos\":null,\"skillPool\":null}]",
                           "\"itemInfos\":null",
                           "\"upgradeInfos\":null",
                           "\"activeSkillInfos\":null",
                           "\"passiveSkillInfos\":null",
                           "\"debuffInfos\":null",
                           "\"buffInfos\":[]",
                           "\"flaskInfos\":null,\"skillPool\":null}}",
                           "\"boardInfos\":null"};
    for (const char* member : nulls)
        EXPECT_NE(text.find(member), std::string::npos) << member << " in " << text;

    auto back = GameInfo::FromJson(text);
    ASSERT_TRUE(back.hasValue()) << back.error();
    // The second write must not turn nulls into empty lists, nor the other way round.
    EXPECT_EQ(back->ToJson(), text);

    // Something put into a list read as null makes it a list.
    back->characterInfo->debuffInfos.push_back(std::make_shared<DebuffInfo>());
    // Filling slot 1 of an array that was null brings the whole array into being, so slot 0
    // appears as null in front of it.
    back->characterInfo->activeSkillInfos[1] = std::make_shared<SkillInfo>(2015, 1, eSkillType::active, 5, 1);
    // The index operator of the map is enough to turn it from none into a map with one entry.
    back->dicTutorial["tutorial_game_start"] = true;
    const std::string changed = back->ToJson();
    EXPECT_NE(changed.find("\"debuffInfos\":[{"), std::string::npos) << changed;
    EXPECT_NE(changed.find("\"activeSkillInfos\":[null,{"), std::string::npos) << changed;
    EXPECT_NE(changed.find("\"dicTutorial\":{\"tutorial_game_start\":true}"), std::string::npos) << changed;
}

TEST(SavedRecords, ClassInfoInitCopiesDeep) {
    UnlockedClassInfo unlocked;
    unlocked.classType = eClassType::Ranger;
    unlocked.raceType = eRaceType::Human;
    // Base race and override differ, so the result shows which one Init picks.
    unlocked.overrideRaceType = eRaceType::Elf;
    unlocked.level = 3;
    for (int i = 0; i < 4; ++i) {
        unlocked.flaskInfos[i] = std::make_shared<FlaskInfo>();
        unlocked.flaskInfos[i]->CreateNew(-1, -1, i, true);
    }
    unlocked.skillPool.push_back(std::make_shared<SkillPoolInfo>(2010));
    ClassInfo info;
    info.Init(unlocked);
    // The id is not set anywhere in the test; Init takes it from the class type.
    EXPECT_EQ(info.id, 101);
    EXPECT_EQ(info.raceType, eRaceType::Elf);
    EXPECT_EQ(info.level, 3);
    // The source is changed after the copy. If Init had copied only the shared pointers, info
    // would now show 1000 and 5 instead of -1.
    unlocked.flaskInfos[0]->perkId = 1000;
    unlocked.skillPool[0]->dragableId = 5;
    EXPECT_EQ(info.flaskInfos[0]->perkId, -1);
    EXPECT_EQ(info.skillPool[0]->dragableId, -1);
    unlocked.overrideRaceType = eRaceType::None;
    // With the override at None the base race counts again. A second Init on the same record also
    // has to replace the earlier result.
    info.Init(unlocked);
    EXPECT_EQ(info.raceType, eRaceType::Human);
}

TEST(SavedRecords, EnemyTextForm) {
    EnemyBlockInfo e;
    e.row = 2;
    e.col = 3;
    e.blockType = int(eBlockType::enemy);
    e.enemyType = int(eEnemyType::Lich);
    e.id = 131;
    e.damage = 4;
    e.armor = 1;
    e.maxArmor = 2;
    e.health = 5;
    e.maxHealth = 9;
    e.countdown = 3;
    // Kinds appear by name and not by number, debuffInfos shows how many there are, and the value
    // behind "cooldown" is taken from countdown.
    EXPECT_EQ(
        e.ToString(),
        "(2,3) enemy\nid: 131\nLich\ndamage: 4\narmor: 1 / 2\nhealth: 5 / 9\ndebuffInfos: 0\ncooldown: 3");
}

TEST(OtherRecords, FileShapes) {
    HighScoreInfo empty;
    empty.CreateNew();
    // The version is overwritten with a fixed one, so the literal texts below do not depend on the
    // current version.
    empty.version = "1.0.6";
    EXPECT_EQ(empty.ToJson(), "{\"version\":\"1.0.6\",\"scoreInfos\":[]}");

    HighScoreInfo table = empty;
    auto s = std::make_shared<ScoreInfo>();
    // The five numbers land in turnCount, gp, xp, up and score, in that order. The difficulty is
    // passed third but written near the end, after skillIds.
    s->CreateNew(eClassType::Mage, eRaceType::Orc, eDifficulty::Easy, 12, 1, 2, 3, 6, {},
                 "2024-03-05 12:00:00");
    table.scoreInfos.push_back(s);
    EXPECT_EQ(table.ToJson(), "{\"version\":\"1.0.6\",\"scoreInfos\":[{\"classType\":105,\"raceType\":105,"
                              "\"turnCount\":12,\"gp\":1,\"xp\":2,\"up\":3,\"score\":6,\"skillIds\":[],"
                              "\"difficulty\":0,\"currentTime\":\"2024-03-05 12:00:00\"}]}");
    auto back = HighScoreInfo::FromJson(table.ToJson());
    ASSERT_TRUE(back.hasValue());
    EXPECT_EQ(back->scoreInfos.at(0)->currentTime, "2024-03-05 12:00:00");

    GameLogInfo log;
    // Unlike the high scores this file is indented by two spaces, its version is a number, and an
    // empty list stays on one line.
    EXPECT_EQ(log.ToJson(), "{\n  \"version\": 1,\n  \"Logs\": []\n}");
    log.version = 106;
    log.Logs().push_back("1,2,3");
    log.Logs().push_back("4,5,6");
    EXPECT_EQ(log.ToJson(), "{\n  \"version\": 106,\n  \"Logs\": [\n    \"1,2,3\",\n    \"4,5,6\"\n  ]\n}");
    auto logBack = GameLogInfo::FromJson(log.ToJson());
    ASSERT_TRUE(logBack.hasValue());
    EXPECT_EQ(logBack->Logs().size(), 2u);

    AppInfo app;
    // A version that was never set is written as null, not as an empty string.
    EXPECT_EQ(app.ToJson(), "{\n  \"version\": null\n}");
    app.version = "1.0.6";
    EXPECT_EQ(app.ToJson(), "{\n  \"version\": \"1.0.6\"\n}");
    EXPECT_EQ(AppInfo::FromJson(app.ToJson())->version, "1.0.6");
}

} // namespace

#include "foundation/data/DataManager.h"
#include "foundation/data/ResourceText.h"
#include "platform/Log.h"

namespace {

// Loads the real tables from the source tree for each test, so expected values are looked up in
// the tables instead of being repeated as numbers.
class TableRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // The source must be in place before LoadAllData, which reads its texts through it.
        ResourceText::SetSource(ResourceText::FolderSource(MORVANE_SOURCE_RESOURCES));
        DataManager::Instance().LoadAllData();
    }
    void TearDown() override {
        // Source and tables are both dropped again, so that later tests in the same process do not
        // come to depend on them.
        ResourceText::SetSource({});
        DataManager::ResetForTests();
    }
};

TEST_F(TableRecords, UnlockedClassCreateNew) {
    const DataManager& data = DataManager::Instance();
    UnlockedClassInfo adventurer;
    ASSERT_TRUE(adventurer.CreateNew(eClassType::Adventurer));
    EXPECT_EQ(adventurer.level, 1);
    EXPECT_EQ(adventurer.overrideRaceType, eRaceType::None);
    // The race is taken from the row of the class, found under the class number 100.
    EXPECT_EQ(int(adventurer.raceType), data.classDatas[100]->race_type);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The Adventurer starts with all four flask slots locked and without perks, while the Mage
        // below has the first slot open.
        EXPECT_TRUE(adventurer.flaskInfos[i]->isLock);
        EXPECT_EQ(adventurer.flaskInfos[i]->slotIdx, i);
        EXPECT_EQ(adventurer.flaskInfos[i]->perkId, -1);
    }
    size_t poolSize = 0;
    for (const auto& row : data.jobSkillGroupDatas)
        poolSize += row.job_id == 100;
    EXPECT_EQ(adventurer.skillPool.size(), poolSize);
    // Without this check an empty table would satisfy the size comparison above with 0 on both
    // sides.
    EXPECT_GT(poolSize, 0u);

    UnlockedClassInfo mage;
    ASSERT_TRUE(mage.CreateNew(eClassType::Mage));
    EXPECT_FALSE(mage.flaskInfos[0]->isLock);
    // The open slot gets the perk and the flaw of the class row; the locked last slot keeps -1 for
    // its flaw.
    EXPECT_EQ(mage.flaskInfos[0]->perkId, data.classDatas[105]->perks_id);
    EXPECT_EQ(mage.flaskInfos[0]->flawId, data.classDatas[105]->flaws_id);
    EXPECT_TRUE(mage.flaskInfos[1]->isLock);
    EXPECT_EQ(mage.flaskInfos[3]->flawId, -1);
    EXPECT_EQ(mage.skillPool.at(0)->dragableId, -1);

    UnlockedClassInfo unknown;
    platform::Log::SetEcho(false);
    // A class number without a row makes CreateNew return false. The echo is switched off around
    // the call because the failure is expected.
    EXPECT_FALSE(unknown.CreateNew(eClassType(999)));
    platform::Log::SetEcho(true);
}

TEST_F(TableRecords, ItemsReadOnlyWithTableIds) {
    // Taking the first row of the table guarantees an id that exists, whatever the table holds.
    const ItemData& first = *DataManager::Instance().dicItemDatas.At(0);
    GameInfo g;
    g.CreateNew();
    g.characterInfo = std::make_shared<CharacterInfo>();
    g.characterInfo->CreateNew("A", eDifficulty::Easy);
    auto item = std::make_shared<ItemInfo>(first.id);
    item->damage = 3;
    // Only the id was passed, so the type must have been looked up in the table.
    EXPECT_EQ(int(item->itemType), first.type);
    g.characterInfo->itemInfos.push_back(item);
    const std::string text = g.ToJson();
    auto back = GameInfo::FromJson(text);
    ASSERT_TRUE(back.hasValue()) << back.error();
    EXPECT_EQ(back->characterInfo->itemInfos.at(0)->damage, 3);
    EXPECT_EQ(back->characterInfo->itemInfos.at(0)->id, first.id);

    std::string bad = text;
    // The replaced span is the five characters of "id": with its quotes and colon, plus the digits
    // of the id. For an id of two digits that makes 7.
    bad.replace(bad.find("\"id\":" + std::to_string(first.id)), 5 + std::to_string(first.id).size(),
                "\"id\":99999");
    // An id the table lacks does not cost the whole saved game: the record is kept as stored,
    // with a warning, for the hero to leave out when it rebuilds its items.
    auto kept = GameInfo::FromJson(bad);
    ASSERT_TRUE(kept.hasValue()) << kept.error();
    EXPECT_EQ(kept->characterInfo->itemInfos.at(0)->id, 99999);
    // The rest of the record is kept along with the unknown id, so nothing is lost before the hero
    // is rebuilt.
    EXPECT_EQ(kept->characterInfo->itemInfos.at(0)->damage, 3);
}

} // namespace
