/*
 * Chooses the unlocked class being worked on and draws its pictures, flask slots and first skill.
 * Select stores its choice in GameManager's tempUnlockedClassInfo, creating the game info or the
 * Adventurer when they are absent. The drawing functions accept a null record, for which the
 * pictures get an empty sprite name. TidyFlaskSlots changes the record, while ShowFlaskSlots just
 * reads it.
 */
#include "scenes/WorkingClass.h"

#include "foundation/core/Debug.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/ui/Graphic.h"
#include "ui/screens/HomeCells.h"
#include "ui/screens/ScreenKit.h"

namespace morvane::working_class {

// Falls back step by step: the class asked for, then the unlocked Adventurer, then a new one. The
// result is null only if CreateNew fails, and tempUnlockedClassInfo is then null too.
std::shared_ptr<UnlockedClassInfo> Select(eClassType classType) {
    GameManager& game = GameManager::Instance();
    // The game info must exist before the lookup, and the repair below adds to its list.
    if (!game.GetGameInfo())
        game.CreateGameInfo();
    std::shared_ptr<UnlockedClassInfo> info = game.GetUnlockedClassInfo(classType);
    if (!info && classType != eClassType::Adventurer) {
        Debug::LogWarning("Class " + std::to_string(int(classType)) +
                          " is not unlocked: the Adventurer is set up instead");
        info = game.GetUnlockedClassInfo(eClassType::Adventurer);
    }
    if (!info) {
        // Every player has the Adventurer; a saved game without it gets it back.
        auto adventurer = std::make_shared<UnlockedClassInfo>();
        if (adventurer->CreateNew(eClassType::Adventurer)) {
            game.GetGameInfo()->unlockedClassInfos.push_back(adventurer);
            info = adventurer;
        }
    }
    game.tempUnlockedClassInfo = info;
    return info;
}

// An override wins over the class's own race; None means that there is no override.
eRaceType EffectiveRace(const UnlockedClassInfo& info) {
    return info.overrideRaceType != eRaceType::None ? info.overrideRaceType : info.raceType;
}

void TidyFlaskSlots(UnlockedClassInfo& info) {
    for (const auto& slot : info.flaskInfos) {
        if (!slot)
            continue;
        // A perk without its flaw, or a flaw without its perk in an open slot, empties the slot:
        // perk 5 with flaw -1 becomes -1 and -1. A locked slot may keep a flaw without a perk.
        if (slot->flawId == -1 || (!slot->isLock && slot->perkId == -1)) {
            slot->perkId = -1;
            slot->flawId = -1;
        }
    }
}

void ShowClassPicture(const platform::Handle<platform::Image>& image, const UnlockedClassInfo* info) {
    auto row = info ? DataManager::Instance().TryGetClassData(int(info->classType)) : nullptr;
    ShowIcon(image, "class", row ? row->sprite_name : std::string());
}

void ShowRacePicture(const platform::Handle<platform::Image>& image, const UnlockedClassInfo* info) {
    auto row = info ? DataManager::Instance().TryGetRaceData(int(EffectiveRace(*info))) : nullptr;
    ShowIcon(image, "race", row ? row->sprite_name : std::string());
}

void ShowFlaskSlots(const std::array<platform::Handle<Home_UIFlaskCell>, 4>& cells,
                    const UnlockedClassInfo* info, bool adventurerLocked) {
    // Locks the cells up front. The Adventurer stops there, while for another class the loop below
    // opens the cells again according to its own slots.
    if (adventurerLocked)
        for (const auto& cell : cells)
            cell.with([](Home_UIFlaskCell& c) { c.Lock(); });
    if (!info || (adventurerLocked && info->classType == eClassType::Adventurer))
        return;
    for (const auto& slot : info->flaskInfos) {
        // The index comes from the record, so one outside 0 to 3 is skipped instead of reaching
        // past the four cells.
        if (!slot || slot->slotIdx < 0 || slot->slotIdx >= int(cells.size()))
            continue;
        Home_UIFlaskCell* cell = cells[size_t(slot->slotIdx)].get();
        if (!cell)
            continue;
        cell->Init();
        if (slot->isLock) {
            cell->Lock();
            continue;
        }
        cell->UnLock();
        if (slot->perkId != -1)
            cell->SetPerk(slot->perkId);
        if (slot->flawId != -1)
            cell->SetFlaw(slot->flawId);
    }
}

void ShowFirstClassSkill(const platform::Handle<platform::Image>& image, const UnlockedClassInfo* info) {
    std::string sprite;
    if (info)
        for (const ClassSkillGroupData& row : DataManager::Instance().jobSkillGroupDatas)
            if (row.job_id == int(info->classType)) {
                // The first row for the class in table order decides. The search ends there even
                // if its skill is not found, and the sprite name then stays empty.
                if (auto skill = DataManager::Instance().TryGetSkillData(row.skill_id))
                    sprite = skill->sprite_name;
                break;
            }
    ShowIcon(image, "skill", sprite);
}

} // namespace morvane::working_class
