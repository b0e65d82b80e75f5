/*
 * Fills the read-only tables from JSON text resources and hands rows out by id or, for block
 * probabilities, by difficulty. The per-table loaders differ only in path, message and target;
 * loadTable does the reading, parsing, duplicate check and replacement for them. Problems found on
 * the way are gathered in loadProblems and logged rather than returned, so a caller has to look at
 * LoadProblems() afterwards. Lookups need a load first, because until then the tables hold no
 * rows.
 */
#include "foundation/data/DataManager.h"

#include <memory>

#include "foundation/core/Debug.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/data/ResourceText.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "platform/Singletons.h"

namespace morvane {

namespace json = platform::json;

namespace {} // namespace

DataManager& DataManager::Instance() {
    return ProcessInstance<DataManager>::Get("DataManager");
}

void DataManager::ResetForTests() {
    ProcessInstance<DataManager>::Drop();
}

void DataManager::LoadAllData() {
    // Cleared only here, so the list covers one full load; running a single loader such as
    // LoadItemData on its own appends to what is already listed.
    loadProblems.clear();
    LoadLocalizationData();
    LoadAboutMessageDatas();
    LoadBlockProbabilityData();
    LoadFlaskData();
    LoadItemData();
    LoadJobData();
    LoadRaceData();
    LoadSkillData();
    LoadUpgradeData();
    LoadSpecialEnemyData();
    LoadJobSkillGroupData();
    LoadRandomCharacterNameData();
    LoadLevelUpDescData();
}

template <class Key, class Row>
void DataManager::loadTable(const char* path, const char* loadedMessage, DataTable<Key, Row>& table) {
    // Rows go into a separate table that replaces the target at the end, whatever happened before.
    // A failed load therefore empties the target instead of keeping its previous rows, and a
    // reload never mixes old rows with new ones.
    DataTable<Key, Row> fresh(path);
    auto report = [&](const std::string& problem) {
        loadProblems.push_back(problem);
        Debug::LogError(problem);
    };
    std::optional<std::string> text = ResourceText::Load(path);
    if (!text) {
        report(std::string("Failed to load resource: ") + path);
    } else {
        json::Result parsed = json::parse(*text);
        if (parsed.isNull()) {
            report(std::string(path) + ": the resource is empty, not a JSON array");
        } else {
            std::vector<std::string> unknown;
            // The array is read as a whole: on an error no row is added, so the table ends up
            // empty. `unknown` is filled through its pointer during this call.
            json::ReadResult<std::vector<Row>> rows =
                json::read<std::vector<Row>>(parsed, json::Options{.unknownMembers = &unknown});
            if (!rows) {
                report(std::string(path) + ": " + rows.error());
            } else {
                // Reported, not fatal: the row is read without it, but the content check fails on it.
                for (const std::string& member : unknown) {
                    loadProblems.push_back(std::string(path) + ": unknown member " + member);
                    Debug::LogWarning(loadProblems.back());
                }
                for (Row& row : rows.value()) {
                    // Copied before the move below, which may empty a string id in `row` while the
                    // message still needs it.
                    auto id = row.id;
                    // With ids 5, 7, 5 the third Add returns false and one problem is listed, yet
                    // the loop carries on with the next row.
                    if (!fresh.Add(std::move(row))) {
                        // Chosen at compile time because std::to_string takes no std::string; an
                        // ordinary `if` would not compile for the localization table.
                        if constexpr (std::is_same_v<Key, std::string>)
                            report(std::string(path) + ": the id \"" + id +
                                   "\" is repeated; the later row wins");
                        else
                            report(std::string(path) + ": the id " + std::to_string(id) +
                                   " is repeated; the later row wins");
                    }
                }
            }
        }
    }
    table = std::move(fresh);
    Debug::Log(loadedMessage);
}

void DataManager::LoadLocalizationData() {
    loadTable("Data/localization_data", "<color=yellow>localization_data loaded!</color>",
              dicLocalizationDatas);
}
void DataManager::LoadAboutMessageDatas() {
    loadTable("Data/about_message_data", "<color=yellow>about_message_data loaded!</color>",
              aboutMessageDatas);
}
void DataManager::LoadBlockProbabilityData() {
    loadTable("Data/block_probability_data", "<color=yellow>block_probability_data loaded!</color>",
              dicBlockProbabilityDatas);
}
void DataManager::LoadFlaskData() {
    loadTable("Data/flask_data", "<color=yellow>flask_data loaded!</color>", flaskDatas);
}
void DataManager::LoadItemData() {
    loadTable("Data/item_data", "<color=yellow>item_data loaded!</color>", dicItemDatas);
}
void DataManager::LoadJobData() {
    loadTable("Data/class_data", "<color=yellow>class_data loaded!</color>", classDatas);
}
void DataManager::LoadRaceData() {
    loadTable("Data/race_data", "<color=yellow>race_data loaded!</color>", raceDatas);
}
void DataManager::LoadSkillData() {
    loadTable("Data/skill_data", "<color=yellow>skill_data loaded!</color>", dicSkillDatas);
}
void DataManager::LoadUpgradeData() {
    loadTable("Data/upgrade_data", "<color=yellow>upgrade_data loaded!</color>", dicUpgradeDatas);
}
void DataManager::LoadSpecialEnemyData() {
    loadTable("Data/special_enemy_data", "<color=yellow>special_enemy_data loaded!</color>",
              dicSpecialEnemyDatas);
}
void DataManager::LoadJobSkillGroupData() {
    loadTable("Data/class_skill_group_data", "<color=yellow>class_skill_group_data loaded!</color>",
              jobSkillGroupDatas);
}
void DataManager::LoadRandomCharacterNameData() {
    loadTable("Data/random_character_name_data", "<color=yellow>random_character_name_data loaded!</color>",
              randomCharacterNameDatas);
}
void DataManager::LoadLevelUpDescData() {
    loadTable("Data/level_up_desc_data", "<color=yellow>level_up_desc loaded!</color>", dicLevelUpDescDatas);
}

DataManager::Shared<FlaskData> DataManager::GetFlaskData(int id) const {
    if (id == -1)
        return nullptr;
    return flaskDatas[id];
}

DataManager::Shared<BlockProbabilityData> DataManager::GetBlockProbabilityData(eDifficulty difficulty) const {
    // The table is keyed by row id, not by difficulty, hence the walk. Of two rows with the same
    // difficulty the earlier is returned, the reverse of repeated ids, where the later row wins.
    for (size_t i = 0; i < dicBlockProbabilityDatas.size(); ++i) {
        Shared<BlockProbabilityData> row = dicBlockProbabilityDatas.At(i);
        if (row->difficulty == static_cast<int>(difficulty))
            return row;
    }
    return nullptr;
}

} // namespace morvane
