/*
 * Plain data of the run's hero, together with the list of fields that are read or written under
 * fixed names. CreateNew starts a fresh record, and Members hands each field to whatever Io object
 * it is given. The nested records are held by shared pointers, so copying this struct shares them
 * with the copy instead of duplicating them.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/EffectInfo.h"
#include "foundation/records/ItemInfo.h"
#include "foundation/records/SkillInfo.h"
#include "platform/JsonRecord.h"
#include "platform/Nullable.h"

namespace morvane {

// The hero of the current run.
struct CharacterInfo {
    eDifficulty difficulty = eDifficulty(0);
    std::string nickname;
    int health = 0;
    float armor = 0.0f;
    float goldPoint = 0.0f;
    int goldGoal = 0;
    // Levels count from 1, while points and goals start at 0.
    int goldLevel = 1;
    float upgradePoint = 0.0f;
    int upgradeGoal = 0;
    int upgradeLevel = 1;
    float expPoint = 0.0f;
    int expGoal = 0;
    int expLevel = 1;
    int maxArmor = 0;
    // The lists are none until CreateNew; a file that holds none keeps it.
    platform::Nullable<std::vector<std::shared_ptr<ItemInfo>>> itemInfos;
    platform::Nullable<std::vector<std::shared_ptr<UpgradeInfo>>> upgradeInfos;
    // A position is a slot, so an unused slot is a null entry and later skills do not move up.
    platform::Nullable<std::array<std::shared_ptr<SkillInfo>, 4>> activeSkillInfos; // index = slot
    platform::Nullable<std::vector<std::shared_ptr<SkillInfo>>> passiveSkillInfos;
    platform::Nullable<std::vector<std::shared_ptr<DebuffInfo>>> debuffInfos;
    platform::Nullable<std::vector<std::shared_ptr<BuffInfo>>> buffInfos;
    // Null until the caller assigns a class, so check it before use on a new record.
    std::shared_ptr<ClassInfo> classInfo;

    // Health, armour, the goals and the class are set afterwards by the caller.
    CharacterInfo& CreateNew(const std::string& nickname, eDifficulty difficulty);

    // The strings are the keys in the saved data: renaming one cuts the field off from existing
    // files, and a new field is not saved until it is listed here.
    template <class Io> void Members(Io& io) {
        io("difficulty", difficulty);
        io("nickname", nickname);
        io("health", health);
        io("armor", armor);
        io("goldPoint", goldPoint);
        io("goldGoal", goldGoal);
        io("goldLevel", goldLevel);
        io("upgradePoint", upgradePoint);
        io("upgradeGoal", upgradeGoal);
        io("upgradeLevel", upgradeLevel);
        io("expPoint", expPoint);
        io("expGoal", expGoal);
        io("expLevel", expLevel);
        io("maxArmor", maxArmor);
        io("itemInfos", itemInfos);
        io("upgradeInfos", upgradeInfos);
        io("activeSkillInfos", activeSkillInfos);
        io("passiveSkillInfos", passiveSkillInfos);
        io("debuffInfos", debuffInfos);
        io("buffInfos", buffInfos);
        io("classInfo", classInfo);
    }
};

} // namespace morvane
