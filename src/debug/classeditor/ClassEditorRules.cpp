/*
 * Applies the class editor's operations to the saved game's list of unlocked classes and reports
 * the result as an Outcome. The methods are static and keep no state: they work on the
 * GameManager's entries, where a class counts as unlocked when it has an entry. Refusals come
 * before the first change, so a refused call leaves the game as it was. Lock and SetLevel finish
 * with Save, once their changes are complete.
 */
#include "debug/classeditor/ClassEditorRules.h"

#include <memory>

#include "foundation/core/Debug.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace morvane {

bool ClassEditorRules::IsUnlocked(eClassType classType) {
    return GameManager::Instance().GetUnlockedClassInfo(classType) != nullptr;
}

std::string ClassEditorRules::NotUnlockedAlert(eClassType classType) {
    return platform::format("해당 직업({0})은 잠금 해제된 직업이 아닙니다.", platform::enumName(classType));
}

// Only SaveFileError is caught; any other exception reaches the caller. After a failed write the
// Outcome still says changed, because the game in memory did change.
void ClassEditorRules::Save() {
    try {
        GameManager::Instance().SaveGameInfo();
    } catch (const SaveFileError&) {
        // The save has said why; the change stays in memory and reaches the file with the next save.
    }
}

ClassEditorRules::Outcome ClassEditorRules::Lock(eClassType classType) {
    Outcome outcome;
    if (!IsUnlocked(classType)) {
        outcome.alert = NotUnlockedAlert(classType);
        return outcome;
    }
    GameManager& game = GameManager::Instance();
    game.LockClass(classType);
    outcome.changed = true;
    // The working class is held, not borrowed from the list: it outlives its entry and is
    // replaced here by the first class's.
    if (game.tempUnlockedClassInfo && game.tempUnlockedClassInfo->classType == classType) {
        game.tempUnlockedClassInfo = game.GetUnlockedClassInfo(eClassType::Adventurer);
        outcome.workingClassMoved = true;
    }
    const std::shared_ptr<GameInfo>& saved = game.GetGameInfo();
    // The hero may be known in two places, the session's character and the saved record. This copy
    // keeps the session's record alive after game.character is cleared below.
    std::shared_ptr<CharacterInfo> heroRecord = game.character ? game.character->GetCharacterInfo() : nullptr;
    auto ofClass = [classType](const std::shared_ptr<CharacterInfo>& hero) {
        return hero && hero->classInfo && hero->classInfo->classType == classType;
    };
    // A match in either place clears both, and the saved run goes too, so no run is left without
    // its hero.
    if (ofClass(heroRecord) || (saved && ofClass(saved->characterInfo))) {
        game.character = nullptr;
        if (saved) {
            saved->characterInfo = nullptr;
            saved->dungeonInfo = nullptr;
        }
        game.Reset();
        outcome.heroDropped = true;
        Debug::Log(platform::format("The saved hero of {0} and its run were dropped with the class",
                                    platform::enumName(classType)));
    }
    // Saving comes last so that one write holds both the lock and the dropped hero.
    Save();
    return outcome;
}

ClassEditorRules::Outcome ClassEditorRules::Unlock(eClassType classType) {
    Outcome outcome;
    if (IsUnlocked(classType))
        return outcome;
    GameManager::Instance().UnlockClass(classType);
    // Read back from the list, so changed is true only if the entry is really there.
    outcome.changed = IsUnlocked(classType);
    return outcome;
}

ClassEditorRules::Outcome ClassEditorRules::SetLevel(eClassType classType, std::string_view levelText) {
    Outcome outcome;
    GameManager& game = GameManager::Instance();
    std::shared_ptr<UnlockedClassInfo> entry = game.GetUnlockedClassInfo(classType);
    const std::string name = platform::enumName(classType);
    if (!entry) {
        outcome.alert =
            platform::format("해당 직업({0})은 잠겨 있습니다.<br>먼저 잠금해제를 해야 합니다.", name);
        return outcome;
    }
    if (classType == eClassType::Adventurer) {
        outcome.alert = platform::format("해당 직업({0})은 기본 직업입니다.<br>레벨업 할 수 없습니다.", name);
        return outcome;
    }
    // Parsed as 64 bits and checked against the range before it is narrowed to int: "7" passes,
    // while "11" and 5000000000 are turned down with the same alert.
    const std::optional<int64_t> level = platform::parseInt64(levelText);
    if (!level || *level < kMinLevel || *level > kMaxLevel) {
        outcome.alert = "입력된 레벨이 유효하지 않습니다.<br>레벨은 1에서 10 사이여야 합니다.";
        return outcome;
    }
    const int n = int(*level);
    // The old level is kept for the alert, because the entry goes back to 1 on the next line.
    const int before = entry->level;
    entry->level = 1;
    // This alert comes with a successful change, so a caller has to read changed, not an empty
    // alert, to know whether the level was set.
    outcome.alert =
        platform::format("Changing the level of {0} from Lv.{1} to Lv.{2}.<br>If you change the level "
                         "using this tool, race, flask, and skill settings will be reset.",
                         name, before, n);
    entry->overrideRaceType = eRaceType::None;
    game.ResetFlasks(*entry);
    game.ResetSkills(*entry);
    // The level is climbed step by step, after the resets, so that each level-up acts on a clean
    // entry. For n = 4 the loop runs three times, from level 1 to 4; for n = 1 it does not run.
    for (int i = 1; i < n; ++i)
        game.ClassLevelUp(*entry);
    outcome.changed = true;
    Save();
    return outcome;
}

std::string ClassEditorRules::Summary(const UnlockedClassInfo& info) {
    const LocalizationManager& texts = LocalizationManager::Instance();
    int open = 0, perks = 0, flaws = 0;
    for (const std::shared_ptr<FlaskInfo>& slot : info.flaskInfos) {
        // An empty slot counts for nothing, and -1 stands for no perk or no flaw. A locked slot is
        // not open, but its perk and flaw still count: an open slot with a flaw and a locked one
        // with a perk give 1, 1 and 1.
        if (!slot)
            continue;
        open += slot->isLock ? 0 : 1;
        perks += slot->perkId != -1 ? 1 : 0;
        flaws += slot->flawId != -1 ? 1 : 0;
    }
    std::string text;
    // The lines carry no labels, so a value is known by its position alone. Each line, the last
    // included, ends with a line break.
    auto line = [&text](const std::string& value) { text += value + "\n"; };
    line(texts.GetLocalizedText(platform::format("class_type_{0}", int(info.classType))));
    line(texts.GetLocalizedText(platform::format("race_type_{0}", int(info.raceType))));
    line(std::to_string(info.level));
    line(std::to_string(info.availableSkillChanges));
    line(std::to_string(open));
    line(std::to_string(perks));
    line(std::to_string(flaws));
    line(info.isRaceChangeLocked ? "True" : "False");
    line(std::to_string(info.playCount));
    line(std::to_string(info.killedEnemyCount));
    return text;
}

} // namespace morvane
