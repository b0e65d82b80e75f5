// The records whose making reads the data tables.
#include "foundation/core/Debug.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/ItemInfo.h"

namespace morvane {

namespace json = platform::json;

// An absent id is a normal answer here and is not logged; the callers choose between an error and
// a warning.
std::optional<eItemType> ItemInfo::LookUpItemType(int id) {
    if (auto row = DataManager::Instance().dicItemDatas.TryGet(id))
        return eItemType(row->type);
    return std::nullopt;
}

// The member has no default in its declaration, so this constructor is what gives it a defined
// value.
UpgradeInfo::UpgradeInfo() : itemType(eItemType::none) {}

// The kind starts as none and is replaced only when the lookup succeeds, so an unknown id still
// yields a usable object.
ItemInfo::ItemInfo(int id) : id(id), itemType(eItemType::none) {
    if (auto type = LookUpItemType(id))
        itemType = *type;
    else
        Debug::LogError("ItemInfo: item id " + std::to_string(id) + " is not in the item table");
}

// The copy is built from the id, which looks the kind up again; assigning the stored itemType
// afterwards makes the source's value win.
std::shared_ptr<ItemInfo> ItemInfo::DeepCopy() const {
    auto copy = std::make_shared<ItemInfo>(id);
    copy->damage = damage;
    copy->defense = defense;
    copy->health = health;
    copy->itemType = itemType;
    return copy;
}

std::shared_ptr<ItemInfo> ItemInfo::JsonConstruct(json::Reader& r) {
    int id = 0;
    r.get("id", id);
    if (!LookUpItemType(id)) {
        // One edited or outdated item must not cost the player the whole saved game.
        Debug::LogWarning("item id " + std::to_string(id) +
                          " is not in the item table; the item is left out");
        // The two-argument constructor does no lookup, so the warning above is not followed by the
        // error of the other constructor.
        return std::make_shared<ItemInfo>(id, eItemType::none);
    }
    return std::make_shared<ItemInfo>(id);
}

// Follows the class row to its race row. Both lookups come before the first assignment, so a false
// result leaves the record untouched.
bool UnlockedClassInfo::CreateNew(eClassType classType_) {
    const DataManager& data = DataManager::Instance();
    auto classRow = data.classDatas.TryGet(int(classType_));
    if (!classRow) {
        Debug::LogError("UnlockedClassInfo.CreateNew: class " + std::to_string(int(classType_)) +
                        " is not in the class table");
        return false;
    }
    auto raceRow = data.raceDatas.TryGet(classRow->race_type);
    if (!raceRow) {
        Debug::LogError("UnlockedClassInfo.CreateNew: race " + std::to_string(classRow->race_type) +
                        " is not in the race table");
        return false;
    }
    classType = classType_;
    raceType = eRaceType(raceRow->id);
    overrideRaceType = eRaceType::None;
    level = 1;
    // All four slots begin locked, with neither perk nor flaw.
    for (int i = 0; i < 4; ++i) {
        flaskInfos[i] = std::make_shared<FlaskInfo>();
        flaskInfos[i]->CreateNew(-1, -1, i, true);
    }
    // Every class but Adventurer gets slot 0 opened with the perk and flaw of its class row; slots
    // 1 to 3 stay locked.
    if (classType_ != eClassType::Adventurer) {
        flaskInfos[0]->isLock = false;
        flaskInfos[0]->perkId = classRow->perks_id;
        flaskInfos[0]->flawId = classRow->flaws_id;
    }
    // Clearing first keeps a repeated call from doubling the pool. Entries follow the table's row
    // order, and a class without rows ends with an empty pool.
    skillPool.clear();
    for (const ClassSkillGroupData& row : data.jobSkillGroupDatas)
        if (row.job_id == int(classType_))
            skillPool.push_back(std::make_shared<SkillPoolInfo>(row.skill_id));
    return true;
}

} // namespace morvane
