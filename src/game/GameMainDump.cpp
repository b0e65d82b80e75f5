/*
 * Builds a plain-text report of the current run for developers and hands it back as a string or
 * writes it to a file. The helpers in the unnamed namespace each append one section to a shared
 * line buffer, and PrintDungeonInfomation calls them in the order the sections appear. Values are
 * read from the hero, the game and turn managers and the data tables at the moment of the call.
 * Missing pieces become placeholders or are left out, so a partly filled run can still be dumped.
 */
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/ItemEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/GameDebugHooks.h"
#include "game/GameMain.h"
#include "hero/Character.h"
#include "hero/items/IItem.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillSlotManager.h"
#include "hero/upgrades/Upgrade.h"
#include "platform/SavedFile.h"
#include "platform/Text.h"

namespace morvane {
namespace {

// An id without table data gives "?"; the callers print the id beside the name, so the entry can
// still be identified.
std::string skillName(int id) {
    auto data = DataManager::Instance().TryGetSkillData(id);
    return data ? data->name : std::string("?");
}

std::string flaskName(int id) {
    auto data = DataManager::Instance().TryGetFlaskData(id);
    return data ? data->name : std::string("-");
}

// Collects the report in one string. Add ends each line with a newline, so the finished text ends
// with one too.
class Lines {
public:
    template <class... Args> void Add(std::string_view fmt, const Args&... args) {
        text += platform::format(fmt, args...);
        text += '\n';
    }
    std::string text;
};

// Picks the one number that stands for an item in the dump: damage for a weapon, maximum health
// for an accessory, defense for every other type.
int mainStat(const IItem& item) {
    switch (item.GetItemType()) {
    case eItemType::weapon:
        return item.GetWeaponDamage();
    case eItemType::accessory:
        return item.GetMaxHealth();
    default:
        return item.GetDefense();
    }
}

// Reports one of three states, tested in order: still counting down, due but with no enemy chosen,
// or an enemy waiting. The stored count is raised by one to name the next appearance: with 3
// stored and a countdown of 5 the line reads "The 4th special monster will appear in 5 turns."
void addSpecialLine(Lines& out, const DungeonInfo& run) {
    const int ordinal = run.specialEnemyAppearence + 1;
    if (run.specialEnemyAppearenceCountDown > 0) {
        out.Add("The {0}th special monster will appear in {1} turns.", ordinal,
                run.specialEnemyAppearenceCountDown);
        return;
    }
    if (!run.waitingSpecialEnemyInfo) {
        out.Add("{0}번째 스페셜 몬스터 등장 대기중", ordinal);
        return;
    }
    // An enemy missing from the data table is shown by its bare id.
    auto data = DataManager::Instance().TryGetSpecialEnemyData(run.waitingSpecialEnemyInfo->id);
    out.Add("Waiting special enemy: {0}",
            data ? data->name : std::to_string(run.waitingSpecialEnemyInfo->id));
}

void addSkills(Lines& out, const Character& hero) {
    out.Add("Passive skills:");
    for (const auto& skill : hero.GetRegisteredPassiveSkills())
        if (skill)
            out.Add("{0} - {1}, lv.{2}", skill->Id(), skillName(skill->Id()), skill->Level());
    out.Add("Active skills:");
    for (const auto& skill : SkillSlotManager::Instance().GetSkills())
        if (skill)
            out.Add("{0} - {1}, lv.{2}, ({3}/{4})", skill->Id(), skillName(skill->Id()), skill->Level(),
                    skill->Cool(), skill->Cooldown());
    // This is the size of the whole list, null entries included, while the loop below skips nulls;
    // the count can therefore exceed the lines that follow.
    out.Add("Debuffs: {0}", int(hero.GetDebuffs().size()));
    for (const auto& debuff : hero.GetDebuffs())
        if (debuff)
            out.Add("{0}, dmg: {1}, stack : {2}, duration: {3}", debuff->DebuffType(), debuff->info->damage,
                    debuff->Stack, debuff->Duration);
}

// A null argument leaves just the heading. Entries whose perk id is zero or negative are skipped,
// but the flaw id is not tested: one without data prints as "-" with its id.
void addFlasks(Lines& out, const UnlockedClassInfo* unlocked) {
    out.Add("Flasks:");
    if (!unlocked)
        return;
    for (const auto& flask : unlocked->flaskInfos)
        if (flask && flask->perkId > 0)
            out.Add("{0} ({1}) / {2} ({3})", flaskName(flask->perkId), flask->perkId,
                    flaskName(flask->flawId), flask->flawId);
}

void addItems(Lines& out, const Character& hero) {
    out.Add("Items:");
    LocalizationManager& texts = LocalizationManager::Instance();
    for (const auto& item : hero.GetEquipments()) {
        if (!item)
            continue;
        out.Add("{0}: {1}, upgrades: {2}", item->GetItemType(), mainStat(*item),
                int(item->GetUpgrades().size()));
        for (const auto& upgrade : item->GetUpgrades()) {
            if (!upgrade)
                continue;
            // Formatting happens twice: the inner call builds the text key, such as
            // "upgrade_desc_7" for id 7, and the localized text found under it is itself a format
            // string that takes the upgrade's value.
            const std::string description =
                platform::format(texts.GetLocalizedText(platform::format("upgrade_desc_{0}", upgrade->Id())),
                                 upgrade->info->val);
            out.Add("  {0} ({1}) lv.{2}: {3}", upgrade->data ? upgrade->data->name : std::string("?"),
                    upgrade->data ? upgrade->data->display_name : std::string("?"), upgrade->Level(),
                    description);
        }
    }
}

void addSkillPool(Lines& out, const ClassInfo& heroClass) {
    out.Add("Skill pool:");
    for (const auto& entry : heroClass.skillPool) {
        if (!entry)
            continue;
        // A negative dragableId prints as "x"; zero and above are looked up as skill ids.
        if (entry->dragableId < 0)
            out.Add("{0} ({1}) -> x", skillName(entry->id), entry->id);
        else
            out.Add("{0} ({1}) -> {2} ({3})", skillName(entry->id), entry->id, skillName(entry->dragableId),
                    entry->dragableId);
    }
}

} // namespace

std::string GameMain::PrintDungeonInfomation() const {
    if (!GameDebugHooks::Available())
        return {};
    // Marking comes before the hero check, so a call that finds no hero still marks the run.
    GameDebugHooks::MarkRun();
    const CharacterInfo* hero = character ? character->characterInfo.get() : nullptr;
    if (!hero || !hero->classInfo)
        return "캐릭터 정보가 없습니다.";
    GameManager& game = GameManager::Instance();
    TurnManager& turns = TurnManager::Instance();
    // Both this and the unlocked class may be null. Without a run the kill count shows 0 and the
    // special-enemy line is dropped; without an unlocked class its level shows 0 and no flasks are
    // listed.
    const DungeonInfo* run = game.GetDungeonInfo();
    const std::shared_ptr<UnlockedClassInfo> unlocked = game.GetUnlockedClassInfo(hero->classInfo->classType);
    // Safe to dereference here, since a non-null hero above can come only from a non-null
    // character.
    const Character& c = *character;

    Lines out;
    out.Add("Difficulty: {0}", game.Difficulty);
    out.Add("Turn: {0}, count {1}", turns.CurrentTurn(), turns.GetTurnCount());
    out.Add("Killed enemies: {0}", run ? run->killedEnemyCount : 0);
    out.Add("Nickname: {0}", hero->nickname);
    out.Add("Class: {0}", c.GetClassName());
    out.Add("Class level: {0} (unlocked class: {1})", hero->classInfo->level, unlocked ? unlocked->level : 0);
    out.Add("Race: {0}", c.GetRaceName());
    out.Add("Health: {0} / {1}", c.GetHealth(), c.GetMaxHealth());
    out.Add("Base damage: {0}", c.GetBaseDamage());
    out.Add("Weapon damage: {0}", c.GetWeaponDamage());
    out.Add("Armor: {0} / {1}", c.GetArmor(), c.GetMaxArmor());
    out.Add("Gold: lv.{0}, {1} / {2}", c.GoldLevel(), c.GoldPoint(), c.GoldGoal());
    out.Add("Upgrade: lv.{0}, {1} / {2}", c.UpgradeLevel(), c.UpgradePoint(), c.UpgradeGoal());
    out.Add("Experience: lv.{0}, {1} / {2}", c.ExpLevel(), c.ExpPoint(), c.ExpGoal());
    if (run)
        addSpecialLine(out, *run);
    addSkills(out, c);
    addFlasks(out, unlocked.get());
    addItems(out, c);
    addSkillPool(out, *hero->classInfo);
    return out.text;
}

platform::IoResult GameMain::WriteDungeonInfomation() const {
    // Checked here as well because PrintDungeonInfomation would return an empty string, which
    // would then be written as the dump instead of reporting a failure.
    if (!GameDebugHooks::Available())
        return platform::IoResult::Fail("the run dump is a development tool (a development build or --dev)");
    return platform::SavedFile::Write(kDungeonDumpFile, PrintDungeonInfomation());
}

} // namespace morvane
