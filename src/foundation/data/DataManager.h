#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/data/DataRows.h"
#include "foundation/data/DataTable.h"

namespace morvane {

// The thirteen read-only data tables, loaded once at start-up and kept for the whole
// process. The tables are public: callers index them by id, walk them in file order or count
// them. A lookup by an id the table lacks throws DataKeyNotFound; ids that come from a saved
// or downloaded file are checked with TryGet where they are read.
class DataManager {
public:
    static DataManager& Instance();

    // Loads the thirteen tables in their fixed order; a second call replaces every table.
    // A table whose resource is missing or unreadable is left empty and reported.
    void LoadAllData();

    void LoadLocalizationData();
    void LoadAboutMessageDatas();
    void LoadBlockProbabilityData();
    void LoadFlaskData();
    void LoadItemData();
    void LoadJobData();
    void LoadRaceData();
    void LoadSkillData();
    void LoadUpgradeData();
    void LoadSpecialEnemyData();
    void LoadJobSkillGroupData();
    void LoadRandomCharacterNameData();
    void LoadLevelUpDescData();

    // Rows come out shared: a skill, upgrade or class that keeps its row keeps it alive
    // across a reload of the tables.
    template <class Row> using Shared = std::shared_ptr<const Row>;
    Shared<ItemData> GetItemData(int id) const { return dicItemDatas[id]; }
    Shared<UpgradeData> GetUpgradeData(int id) const { return dicUpgradeDatas[id]; }
    Shared<SkillData> GetSkillData(int id) const { return dicSkillDatas[id]; }
    // None for -1, the id of an empty flask slot; any other id must be in the table.
    Shared<FlaskData> GetFlaskData(int id) const;
    // For ids read from a saved or downloaded file: none when the table lacks the id.
    Shared<ItemData> TryGetItemData(int id) const { return dicItemDatas.TryGet(id); }
    Shared<UpgradeData> TryGetUpgradeData(int id) const { return dicUpgradeDatas.TryGet(id); }
    Shared<SkillData> TryGetSkillData(int id) const { return dicSkillDatas.TryGet(id); }
    Shared<FlaskData> TryGetFlaskData(int id) const { return flaskDatas.TryGet(id); }
    Shared<ClassData> TryGetClassData(int id) const { return classDatas.TryGet(id); }
    Shared<RaceData> TryGetRaceData(int id) const { return raceDatas.TryGet(id); }
    Shared<SpecialEnemyData> TryGetSpecialEnemyData(int id) const { return dicSpecialEnemyDatas.TryGet(id); }

    // The first row, in file order, serving that difficulty; none when no row does.
    Shared<BlockProbabilityData> GetBlockProbabilityData(eDifficulty difficulty) const;

    // What went wrong in the last load (missing resources, unreadable rows, repeated ids).
    const std::vector<std::string>& LoadProblems() const { return loadProblems; }

    DataTable<int, AboutMessageData> aboutMessageDatas;
    DataTable<int, FlaskData> flaskDatas;
    DataTable<int, ItemData> dicItemDatas;
    DataTable<int, ClassData> classDatas;
    DataTable<int, ClassSkillGroupData> jobSkillGroupDatas;
    DataTable<int, RaceData> raceDatas;
    DataTable<int, RandomCharacterNameData> randomCharacterNameDatas;
    DataTable<int, SkillData> dicSkillDatas;
    DataTable<int, SpecialEnemyData> dicSpecialEnemyDatas;
    DataTable<int, UpgradeData> dicUpgradeDatas;
    DataTable<int, LevelUpDescData> dicLevelUpDescDatas;
    DataTable<std::string, LocalizationData> dicLocalizationDatas;
    DataTable<int, BlockProbabilityData> dicBlockProbabilityDatas;

    static void ResetForTests();

private:
    template <class Key, class Row>
    void loadTable(const char* path, const char* loadedMessage, DataTable<Key, Row>& table);

    std::vector<std::string> loadProblems;
};

} // namespace morvane
