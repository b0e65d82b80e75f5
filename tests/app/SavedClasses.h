#pragma once
// Saved games for the window tests of the out-of-game screens.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "foundation/core/EnumTypes.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/Resources.h"

namespace morvane::test {

// The game_info.json of a player who has unlocked these classes at these levels (each level's
// gifts given on the way up), with no hero and no run; with `tutorial`, in the tutorial.
inline std::string SavedClassesJson(std::initializer_list<std::pair<eClassType, int>> classes,
                                    bool tutorial = false) {
    platform::Resources::Instance().SetRoot(MORVANE_SOURCE_RESOURCES);
    DataManager::Instance().LoadAllData();
    GameInfo info;
    info.CreateNew();
    for (const auto& [type, level] : classes) {
        auto entry = std::make_shared<UnlockedClassInfo>();
        entry->CreateNew(type);
        while (entry->level < level)
            GameManager::ApplyClassLevelReward(*entry, ++entry->level);
        info.unlockedClassInfos.push_back(entry);
    }
    info.isTutorial = tutorial;
    return info.ToJson();
}

} // namespace morvane::test
