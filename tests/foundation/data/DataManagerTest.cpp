/*
 * Loads small hand-written tables through DataManager and pins down how rows are ordered, looked
 * up, defaulted, replaced and reported when damaged. The set-up only fills the resources map; each
 * test that needs tables calls LoadAllData itself, often after changing an entry. Results are read
 * from the tables, from LoadProblems and from the captured log, which have to agree about a faulty
 * table. The last test bypasses the manager and reads records directly from JSON.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DataFixture.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/DataManager.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"

namespace morvane {
namespace {

using platform::LogLevel;

class DataManagerTest : public testing::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // The rows are out of id order on purpose, so a table that sorted them would fail the
        // order test. The Priest row leaves members out to show defaults, the Adventurer row has a
        // member no record knows, and two block rows share difficulty 1. Several tables, race_data
        // among them, have no entry here and load as missing.
        resources["Data/class_data"] = R"([
            {"id": 105, "class_name": "Mage", "race_type": 105, "max_health": 36},
            {"id": 100, "class_name": "Adventurer", "race_type": 100, "max_health": 40, "unknown_column": [1, 2]},
            {"id": 103, "class_name": "Priest"}
        ])";
        resources["Data/skill_data"] = R"([
            {"id": 2038, "name": "VOLLERY", "type": 1, "common": true, "cooldown": 8, "max_cooldown": 2},
            {"id": 2000, "name": "Charisma", "val": 4}
        ])";
        resources["Data/flask_data"] = R"([{"id": 1000, "name": "Cunning"}, {"id": 1010, "name": "Sneaky"}])";
        resources["Data/block_probability_data"] = R"([
            {"id": 1, "difficulty": 1, "sword": 30, "shield": 20, "coin": 20, "potion": 10, "enemy": 20},
            {"id": 2, "difficulty": 1, "sword": 1, "shield": 1, "coin": 1, "potion": 1, "enemy": 1},
            {"id": 3, "difficulty": 0, "sword": 5}
        ])";
        resources["Data/localization_data"] = R"([{"id": "None", "en": "None", "kr": "없음"}])";
        resources["Data/upgrade_data"] = R"([{"id": 1005, "name": "GoldPerCoin", "val": 0.5}])";
        resources["Data/item_data"] = R"([{"id": 100, "type": 0, "name": "Worn Cap"}])";
        resources["Data/special_enemy_data"] = R"([{"id": 131, "name": "Lich"}, {"id": 100, "name": "Boss"},
            {"id": 138, "name": "DarkSanta"}])";
        resources["Data/class_skill_group_data"] = R"([
            {"id": 7, "job_id": 105, "skill_id": 2015}, {"id": 2, "job_id": 100, "skill_id": 2018},
            {"id": 5, "job_id": 105, "skill_id": 2012}])";
    }
    DataManager& data() { return DataManager::Instance(); }
};

TEST_F(DataManagerTest, TablesEnumerateInFileOrder) {
    data().LoadAllData();
    std::vector<int> ids;
    for (const ClassData& row : data().classDatas)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{105, 100, 103}));
    ids.clear();
    for (const SkillData& row : data().dicSkillDatas)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{2038, 2000}));
    ids.clear();
    for (const SpecialEnemyData& row : data().dicSpecialEnemyDatas)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{131, 100, 138}));
    // A class's skill pool is its rows in file order.
    ids.clear();
    // Row ids play no part in the order: the rows for job 105 have ids 7 and 5, and their skills
    // come out as 2015, then 2012.
    for (const ClassSkillGroupData& row : data().jobSkillGroupDatas)
        if (row.job_id == 105)
            ids.push_back(row.skill_id);
    EXPECT_EQ(ids, (std::vector<int>{2015, 2012}));
    EXPECT_EQ(data().classDatas.Count(), 3u);
}

TEST_F(DataManagerTest, AbsentMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    data().LoadAllData();
    // The reference stays valid because the table keeps the row until the next load.
    const ClassData& priest = *data().classDatas[103];
    EXPECT_EQ(priest.class_name, "Priest");
    EXPECT_EQ(priest.max_health, 0);
    EXPECT_EQ(priest.sprite_name, "");
    EXPECT_EQ(data().classDatas[100]->max_health, 40);
    // The enum serves directly as a key: Mage is 105. TryGet answers null for Assassin, which has
    // no row here, where the index operator would throw.
    EXPECT_EQ(data().classDatas[eClassType::Mage]->class_name, "Mage");
    EXPECT_EQ(data().classDatas.TryGet(eClassType::Assassin), nullptr);
    const SkillData& charisma = *data().GetSkillData(2000);
    EXPECT_FALSE(charisma.common);
    EXPECT_EQ(charisma.cooldown, 0);
    EXPECT_EQ(charisma.val, 4);
    EXPECT_TRUE(data().GetSkillData(2038)->common);
    // Exact comparison works because 0.5 has an exact binary form.
    EXPECT_EQ(data().GetUpgradeData(1005)->val, 0.5f);
    EXPECT_EQ(data().dicLocalizationDatas["None"]->kr, "없음");
    EXPECT_EQ(data().dicLocalizationDatas["None"]->ar, "");
}

TEST_F(DataManagerTest, UnknownMembersAreReportedWithTheTableAndTheRow) {
    data().LoadAllData();
    // The index in brackets counts rows from 0 in file order, so [1] is the Adventurer row, the
    // second in the text, and not an id.
    const std::string expected = "Data/class_data: unknown member [1].unknown_column";
    bool reported = false;
    for (const std::string& problem : data().LoadProblems())
        reported |= problem == expected;
    EXPECT_TRUE(reported);
    // The same text has to reach the log as a warning: an unknown member does not stop the row
    // from loading, unlike the damage that is logged as an error.
    EXPECT_TRUE(Logged(LogLevel::Warning, expected));
}

TEST_F(DataManagerTest, LookupsOfMissingIdsFailLoudlyAndTryGetAnswersNone) {
    data().LoadAllData();
    // None of these ids is in the set-up's tables, so each lookup by id or index must throw and
    // not hand back a null or default row.
    EXPECT_THROW(data().GetSkillData(2045), DataKeyNotFound);
    EXPECT_THROW(data().GetItemData(339), DataKeyNotFound);
    EXPECT_THROW(data().GetUpgradeData(1000), DataKeyNotFound);
    EXPECT_THROW(data().GetFlaskData(1019), DataKeyNotFound);
    EXPECT_THROW((void)data().classDatas[109], DataKeyNotFound);
    EXPECT_THROW((void)data().dicLocalizationDatas["missing"], DataKeyNotFound);
    // The same id that throws in GetItemData gives null here, so TryGet is the call for an id that
    // may be absent.
    EXPECT_EQ(data().dicItemDatas.TryGet(339), nullptr);
    ASSERT_NE(data().dicItemDatas.TryGet(100), nullptr);
    EXPECT_EQ(data().dicItemDatas.TryGet(100)->name, "Worn Cap");
}

TEST_F(DataManagerTest, FlaskMinusOneIsAnEmptySlot) {
    data().LoadAllData();
    // Only -1 gets this treatment. Another absent id, such as 1019 in the test above, throws.
    EXPECT_EQ(data().GetFlaskData(-1), nullptr);
    ASSERT_NE(data().GetFlaskData(1010), nullptr);
    EXPECT_EQ(data().GetFlaskData(1010)->name, "Sneaky");
    // Before any load too: -1 never consults the table.
    DataManager::ResetForTests();
    EXPECT_EQ(data().GetFlaskData(-1), nullptr);
}

TEST_F(DataManagerTest, BlockProbabilityTakesTheFirstRowOfTheDifficulty) {
    data().LoadAllData();
    auto normal = data().GetBlockProbabilityData(eDifficulty::Normal);
    // Rows 1 and 2 both have difficulty 1. The first in file order wins, so sword is 30 and not 1.
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->id, 1);
    EXPECT_EQ(normal->sword, 30);
    ASSERT_NE(data().GetBlockProbabilityData(eDifficulty::Easy), nullptr);
    // Easy's row gives only a sword weight, so the enemy weight keeps its default of 0.
    EXPECT_EQ(data().GetBlockProbabilityData(eDifficulty::Easy)->enemy, 0);
    // A difficulty without a row answers null, unlike the lookups by id, so callers have to test
    // the result.
    EXPECT_EQ(data().GetBlockProbabilityData(eDifficulty::Hard), nullptr);
}

TEST_F(DataManagerTest, ASecondLoadReplacesEveryTable) {
    data().LoadAllData();
    // Shared ownership keeps this row alive after the reload drops it from the table. A plain
    // reference would dangle by the time it is read below.
    std::shared_ptr<const ClassData> kept = data().classDatas[105];
    auto keptSkill = data().GetSkillData(2000); // as a skill holds its row
    resources["Data/class_data"] = R"([{"id": 109, "class_name": "Assassin"}])";
    // An empty array is a valid table without rows, so this load must clear the two flasks from
    // the first one.
    resources["Data/flask_data"] = "[]";
    data().LoadAllData();
    EXPECT_EQ(data().classDatas.Count(), 1u);
    EXPECT_FALSE(data().classDatas.ContainsKey(105));
    EXPECT_EQ(data().classDatas[109]->class_name, "Assassin");
    EXPECT_EQ(data().flaskDatas.Count(), 0u);
    // A reader holding an old row still sees it.
    EXPECT_EQ(kept->class_name, "Mage");
    EXPECT_EQ(keptSkill->val, 4);
    // Compares pointers, not contents: the skill text did not change, yet the row is a new object.
    // As keptSkill still holds the old one, the two addresses cannot coincide by reuse.
    EXPECT_NE(keptSkill, data().GetSkillData(2000)); // the reload made a new row
}

TEST_F(DataManagerTest, LoadsInOrderWithTheLoadedNotes) {
    data().LoadAllData();
    std::vector<std::string> notes;
    // Other debug lines may be captured too, so only the loaded notes are kept, in the order they
    // were logged.
    for (const std::string& line : Lines(LogLevel::Debug))
        if (line.find("loaded!") != std::string::npos)
            notes.push_back(line);
    // The note appears for tables without a resource as well: about_message_data, race_data,
    // random_character_name_data and level_up_desc have no entry in the set-up. It therefore marks
    // the end of a table's turn and not its success.
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "<color=yellow>localization_data loaded!</color>",
                         "<color=yellow>about_message_data loaded!</color>",
                         "<color=yellow>block_probability_data loaded!</color>",
                         "<color=yellow>flask_data loaded!</color>",
                         "<color=yellow>item_data loaded!</color>",
                         "<color=yellow>class_data loaded!</color>",
                         "<color=yellow>race_data loaded!</color>",
                         "<color=yellow>skill_data loaded!</color>",
                         "<color=yellow>upgrade_data loaded!</color>",
                         "<color=yellow>special_enemy_data loaded!</color>",
                         "<color=yellow>class_skill_group_data loaded!</color>",
                         "<color=yellow>random_character_name_data loaded!</color>",
                         "<color=yellow>level_up_desc loaded!</color>",
                     }));
}

TEST_F(DataManagerTest, DamagedTablesAreReportedAndLeftEmpty) {
    struct Case {
        const char* name;
        const char* text;
        const char* problem;
    };
    // The cases fail at different stages: text that does not parse, valid JSON that is not an
    // array, a resource that exists but is empty, and a row whose race_name is an object. Where
    // the expected problem is just the path, the exact wording is left open.
    const Case cases[] = {
        {"syntax error", R"([{"id": 100,)", "JSON syntax error"},
        {"not an array", R"({"id": 100})", "Data/race_data"},
        {"empty text", "", "the resource is empty"},
        {"wrong member type", R"([{"id": 100, "race_name": {"x": 1}}])", "Data/race_data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resources["Data/race_data"] = c.text;
        // Clears what the previous case logged. Two cases expect the same text, so an old error
        // could otherwise satisfy the log check.
        platform::Log::ClearCaptured();
        data().LoadAllData();
        // One bad member empties the whole table: the last case has a usable id, but its row is
        // not kept.
        EXPECT_EQ(data().raceDatas.Count(), 0u);
        bool found = false;
        for (const std::string& p : data().LoadProblems())
            found |= p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found);
        EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Error, c.problem));
        EXPECT_EQ(data().classDatas.Count(), 3u); // the other tables still load
    }
}

TEST_F(DataManagerTest, RepeatedIdsAreReportedAndTheLaterRowWins) {
    // Three rows give two entries. The later row 100 takes over the position of the first as well
    // as its key, so At(0) is "c" and 101 stays second.
    resources["Data/item_data"] =
        R"([{"id": 100, "name": "a"}, {"id": 101, "name": "b"}, {"id": 100, "name": "c"}])";
    data().LoadAllData();
    EXPECT_EQ(data().dicItemDatas.Count(), 2u);
    EXPECT_EQ(data().dicItemDatas[100]->name, "c");
    EXPECT_EQ(data().dicItemDatas.At(0)->name, "c");
    bool reported = false;
    for (const std::string& problem : data().LoadProblems())
        reported |= problem == "Data/item_data: the id 100 is repeated; the later row wins";
    EXPECT_TRUE(reported);
}

TEST_F(DataManagerTest, MissingResourcesGiveEmptyTables) {
    data().LoadAllData();
    EXPECT_EQ(data().raceDatas.Count(), 0u);
    // An absent resource is logged as an error, with a different text from the one for a resource
    // that exists but is empty.
    EXPECT_TRUE(Logged(LogLevel::Error, "Failed to load resource: Data/race_data"));
}

// The records declared beside the tables that no table loads: the content download reads the
// balance manifest, the others only need their member names right.
TEST_F(DataManagerTest, DeclaredRecordsReadTheirMembers) {
    namespace json = platform::json;
    auto manifest = json::read<Balances>(json::parse(R"({"version": 3, "updates": [
        {"difficulty": "hard", "patterns": ["p0", "p1"]}]})"));
    // The result converts to false when reading failed, so it is asserted before value() is used,
    // and the error text is printed.
    ASSERT_TRUE(manifest) << manifest.error();
    EXPECT_EQ(manifest.value().version, 3);
    ASSERT_EQ(manifest.value().updates.size(), 1u);
    EXPECT_EQ(manifest.value().updates[0].difficulty, "hard");
    EXPECT_EQ(manifest.value().updates[0].patterns, (std::vector<std::string>{"p0", "p1"}));

    auto pattern = json::read<Pattern>(json::parse(R"({"path": "hard/0",
        "csv_files": [{"version": "12", "filename": "hard_enemy_armor_0"}]})"));
    ASSERT_TRUE(pattern) << pattern.error();
    EXPECT_EQ(pattern.value().path, "hard/0");
    ASSERT_EQ(pattern.value().csv_files.size(), 1u);
    // The version of a file is a string here, while the manifest's own version above is a number.
    // Giving either in the other form would not match its record.
    EXPECT_EQ(pattern.value().csv_files[0].version, "12");
    EXPECT_EQ(pattern.value().csv_files[0].filename, "hard_enemy_armor_0");

    auto set = json::read<DefaultItemSetData>(json::parse(
        R"({"id": 1, "helmet": 100, "armor": 148, "weapon": 196, "shield": 244, "accessory": 292})"));
    ASSERT_TRUE(set);
    EXPECT_EQ(set.value().accessory, 292);
    auto weight = json::read<BlockWeightGroupData>(
        json::parse(R"({"id": 2, "group_id": 1, "block_type": 3, "block_name": "coin", "weight": 20})"));
    ASSERT_TRUE(weight);
    EXPECT_EQ(weight.value().block_name, "coin");
    EXPECT_EQ(weight.value().weight, 20);

    // Only built, not read from JSON: a new record has to start with both lists empty.
    AppearanceData appearance;
    EXPECT_TRUE(appearance.ids.empty());
    EXPECT_TRUE(appearance.appearances.empty());
    // The member names are in camel case, unlike those of the records above, and must match the
    // JSON keys exactly.
    auto sheet = json::read<SpreadsheetSettings>(
        json::parse(R"({"associatedSheet": "s", "associatedWorkSheet": "w", "startRow": 2, "endRow": 41})"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet.value().associatedWorkSheet, "w");
    EXPECT_EQ(sheet.value().endRow, 41);
}

} // namespace
} // namespace morvane
