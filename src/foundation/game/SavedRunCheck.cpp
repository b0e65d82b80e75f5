/*
 * Decides whether the hero of a loaded game can be played and, if not, takes the run out of it.
 * The first function changes nothing and answers with a reason; that text is meant to be passed to
 * the second, which clears the run in memory and keeps the file under another name.
 */
#include "foundation/game/SavedRunCheck.h"

#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/records/GameInfo.h"
#include "platform/SavedFile.h"
#include "platform/Text.h"

namespace morvane {

// The first problem found is the one reported. The null tests must stay in front, since every
// later test reads the hero or its class.
std::optional<std::string> SavedHeroProblem(const GameInfo& saved, bool newRun) {
    const CharacterInfo* hero = saved.characterInfo.get();
    if (!hero)
        return "the saved game holds no hero record";
    const ClassInfo* heroClass = hero->classInfo.get();
    if (!heroClass)
        return "the saved hero has no class record";
    DataManager& tables = DataManager::Instance();
    if (!tables.TryGetClassData(int(heroClass->classType)))
        return platform::format("the saved hero's class {0} is not in the class table",
                                int(heroClass->classType));
    if (!tables.TryGetRaceData(int(heroClass->raceType)))
        return platform::format("the saved hero's race {0} is not in the race table",
                                int(heroClass->raceType));
    // Relies on the four difficulties being consecutive in the enum, with Easy lowest and VeryHard
    // highest.
    if (hero->difficulty < eDifficulty::Easy || hero->difficulty > eDifficulty::VeryHard)
        return platform::format("the saved hero's difficulty {0} is not one of the four",
                                int(hero->difficulty));
    // Null entries are passed over, and an empty list means the class is not unlocked.
    bool unlocked = false;
    for (const auto& info : saved.unlockedClassInfos)
        unlocked = unlocked || (info && info->classType == heroClass->classType);
    if (!unlocked)
        return platform::format("the saved hero's class {0} is not unlocked", int(heroClass->classType));
    // Health counts only when a run is continued: 1 passes, 0 does not.
    if (!newRun && hero->health <= 0)
        return platform::format("the saved hero's health is {0}", hero->health);
    return std::nullopt;
}

std::string SetAsideUnplayableRun(GameInfo& saved, const std::string& problem) {
    // Cleared before the file is touched, so the run is gone from memory even when keeping the
    // file aside fails.
    saved.characterInfo.reset();
    saved.dungeonInfo.reset();
    const char* path = GameConstants::GAME_INFO_PATH;
    platform::IoValue<std::string> aside = platform::SavedFile::KeepAside(path);
    if (!aside) {
        Debug::LogError(
            platform::format("{0}: the saved run cannot be played ({1}) and could not be kept aside: {2}",
                             path, problem, aside.error()));
        return "";
    }
    Debug::LogError(platform::format("{0}: the saved run cannot be played ({1}); it was kept aside as {2}",
                                     path, problem, *aside));
    return *aside;
}

} // namespace morvane
