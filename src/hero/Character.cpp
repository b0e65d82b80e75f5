/*
 * Carries the hero's live state during play, built on top of a saved record that it changes in
 * place. A new run goes through Init and a continued one through Restore; both fill the live lists
 * before the other methods look things up in them. Health changes write the record first, then the
 * damage log, the heartbeat sound and, for a hit that kills, the game-over event. Skills and
 * debuffs exist twice, as live objects and as records, and the methods here decide when the two
 * are brought together. Screen and board services are fetched on use and may be absent.
 */
#include "hero/Character.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "board/BoardServices.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/data/FormulaManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "foundation/storage/SavedBounds.h"
#include "hero/StatOffsets.h"
#include "hero/effects/HeroDebuffs.h"
#include "hero/items/Item.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillRegistry.h"
#include "hero/skills/SkillSlotManager.h"
#include "hero/upgrades/Upgrade.h"
#include "hero/upgrades/UpgradeRegistry.h"
#include "platform/Singletons.h"
#include "platform/Text.h"
#include "platform/services/Audio.h"

namespace morvane {
namespace {

// Runs during static initialisation, so the reset hook for the stat offsets is registered before a
// hero is built. The constructor mentions the constant to count it as used.
const bool offsetsRegistered = platform::Singletons::Register("StatOffsets", &StatOffsets::ResetForTests);

// The board looks enemies up by a plain int id, so the enemy types are converted once here for
// EnemyOnBoard.
constexpr int kSealer = int(eEnemyType::Sealer);
constexpr int kCorrosive = int(eEnemyType::Corrosive);
// This is also the order in which a new hero's equipment list is filled, and so the order in which
// GetItemInfos reports it.
constexpr eItemType kDefaultItemOrder[] = {eItemType::helmet, eItemType::armor, eItemType::weapon,
                                           eItemType::shield, eItemType::accessory};

// Looked up on each call rather than kept. Callers test the result of Get() for null, because a
// service may not be there.
GameServices& services() {
    return GameManager::Instance().services;
}

} // namespace

Character::Character(std::shared_ptr<CharacterInfo> info) : characterInfo(std::move(info)) {
    (void)offsetsRegistered;
    // A hero without its class record cannot be built; say so rather than read through null.
    if (!characterInfo || !characterInfo->classInfo)
        throw std::invalid_argument("Character: the saved hero has no class record.");
    // Bound only after the check above, since both pointers are dereferenced here.
    const ClassInfo& classInfo = *characterInfo->classInfo;
    classData = DataManager::Instance().classDatas.Get(int(classInfo.classType));
    raceData = DataManager::Instance().raceDatas.Get(int(classInfo.raceType));
    _class = std::make_unique<Class>(characterInfo->classInfo);
    race = std::make_unique<Race>(classInfo.raceType);
    Debug::Log(platform::format("Character: {0} {1}", platform::enumName(classInfo.classType),
                                platform::enumName(classInfo.raceType)));
}

// The cast gives null when there is no current hero or when it is of another type, so callers have
// to check the result.
std::shared_ptr<Character> Character::Current() {
    return std::dynamic_pointer_cast<Character>(GameManager::Instance().character);
}

// ---- set-up -------------------------------------------------------------------------------

void Character::Init() {
    characterInfo->activeSkillInfos.clear();
    // A new run takes its skill pool and class level from the unlocked class, whereas Restore
    // takes the pool from the run's own class record. Without an unlocked class the error is
    // logged and set-up goes on with the pool and level untouched.
    std::shared_ptr<UnlockedClassInfo> unlocked =
        GameManager::Instance().GetUnlockedClassInfo(GetClassType());
    if (unlocked)
        BuildSkillPool(unlocked->skillPool);
    else
        Debug::LogError("Init: the hero's class is not unlocked.");

    // No EQUIP_ITEM event goes out for the starting equipment.
    for (eItemType type : kDefaultItemOrder)
        Equip(ItemFactory::CreateItem(type), false);

    // Set after the default items are in place: the maxima are computed at the moment of the call
    // and not cached, so items equipped later would not be reflected in these starting values.
    characterInfo->health = GetMaxHealth();
    characterInfo->armor = float(GetMaxArmor());

    // Each goal is the formula for level 1 at the current difficulty, with the fraction cut off by
    // the conversion to int.
    const int difficulty = int(GameManager::Instance().Difficulty);
    const FormulaManager& formulas = FormulaManager::Instance();
    characterInfo->goldLevel = 1;
    characterInfo->goldPoint = 0.0f;
    characterInfo->goldGoal = int(formulas.GetNextGoldGoal(1, difficulty));
    characterInfo->upgradeLevel = 1;
    characterInfo->upgradePoint = 0.0f;
    characterInfo->upgradeGoal = int(formulas.GetNextUpgradeGoal(1, difficulty));
    characterInfo->expLevel = 1;
    characterInfo->expPoint = 0.0f;
    SetExpGoal(int(formulas.GetNextExpGoal(1, difficulty)));

    if (unlocked)
        characterInfo->classInfo->level = unlocked->level;
    characterInfo->passiveSkillInfos.clear();
    characterInfo->activeSkillInfos.clear();
    RemoveAllDebuffs();
}

// Rebuilds the live parts from the record without refilling health, armour, points or goals, which
// keep their saved values. That is the main difference from Init, which resets them.
void Character::Restore() {
    RestorePassiveSkills();
    RestoreActiveSkills();
    RestoreDebuffs();
    BuildSkillPool(characterInfo->classInfo->skillPool);
    RestoreItems();
    SetClassLevelFromUnlockedClass();
}

// Replaces the whole pool, so it can be called again without doubling entries. Bad entries are
// dropped one by one and the rest still load.
void Character::BuildSkillPool(const std::vector<std::shared_ptr<SkillPoolInfo>>& pool) {
    skillPool.clear();
    for (const auto& entry : pool) {
        if (!entry)
            continue;
        // A dragableId of -1 means there is none, and the entry's own id is used. For example, id
        // 12 with dragableId -1 gives skill 12, while id 12 with dragableId 40 gives skill 40.
        const int id = entry->dragableId != -1 ? entry->dragableId : entry->id;
        // An id needs both a data row and a registered skill class; either one alone is not enough
        // to build the skill.
        if (!DataManager::Instance().TryGetSkillData(id) || !SkillRegistry::IsRegistered(id)) {
            Debug::LogWarning(platform::format("Skill pool: unknown skill id {0} skipped.", id));
            continue;
        }
        if (std::shared_ptr<Skill> skill = SkillRegistry::CreateSkill(id))
            skillPool.push_back(std::move(skill));
    }
}

void Character::RestorePassiveSkills() {
    for (const auto& info : characterInfo->passiveSkillInfos) {
        if (!info)
            continue;
        if (!DataManager::Instance().TryGetSkillData(info->id) || !SkillRegistry::IsRegistered(info->id)) {
            Debug::LogWarning(platform::format("Saved passive skill {0} is unknown; skipped.", info->id));
            continue;
        }
        // Its bonus is the level times the table's value.
        SavedBound(info->level, {0, DataManager::Instance().TryGetSkillData(info->id)->max_level},
                   platform::format("passive skill {0}", info->id), "level");
        // This must be the overload that takes a record. The other one appends to
        // passiveSkillInfos, the list being walked here, which would invalidate the loop and
        // double the saved entries.
        AddPassiveSkill(info);
    }
}

void Character::RestoreActiveSkills() {
    for (size_t i = 0; i < characterInfo->activeSkillInfos.size(); ++i) {
        // Holds its own reference to the record, so it stays alive for the whole pass whatever
        // happens to the list entry.
        const std::shared_ptr<SkillInfo> info = characterInfo->activeSkillInfos[i];
        if (!info)
            continue;
        // The hero has four active slots, numbered 0 to 3. The index is checked before it is used
        // on activeSkills.
        if (info->slotIndex < 0 || info->slotIndex > 3) {
            Debug::LogWarning(platform::format("Saved active skill {0} names slot {1}; skipped.", info->id,
                                               info->slotIndex));
            continue;
        }
        auto row = DataManager::Instance().TryGetSkillData(info->id);
        if (!row || !SkillRegistry::IsRegistered(info->id)) {
            Debug::LogWarning(platform::format("Saved active skill {0} is unknown; skipped.", info->id));
            continue;
        }
        SavedBound(info->level, {0, row->max_level}, platform::format("active skill {0}", info->id), "level");
        // The first record of an id wins; a later one with the same id is ignored even if it names
        // another slot.
        if (GetActiveSkill(info->id))
            continue;
        std::shared_ptr<Skill> skill = SkillRegistry::CreateSkill(info);
        // An id that is known but belongs to a skill of another type is dropped without a warning.
        if (!skill || skill->SkillType() != eSkillType::active)
            continue;
        // The skill goes to two places: the hero's own slots, which GetActiveSkill searches, and
        // the slot manager, which the skill bar and GetSkillSlotIds read.
        AddActiveSkill(info);
        SkillSlotManager::Instance().AssignSkill(skill, info->slotIndex);
    }
}

void Character::RestoreDebuffs() {
    // The first saved record of each kind that outlasts a save, in this order, with the stack and
    // duration it was saved with; any other kind is not brought back.
    for (eDebuff kind : {eDebuff::Poison, eDebuff::Fracture, eDebuff::Unfortunate})
        for (const auto& info : characterInfo->debuffInfos)
            if (info && info->debuffType == kind) {
                // Damage and stack are checked against their allowed ranges before the debuff is
                // built from them.
                SavedBound(info->damage, savedRange::kEffectDamage, "hero debuff", "damage");
                SavedBound(info->stack, savedRange::kEffectStack, "hero debuff", "stack");
                if (std::shared_ptr<Debuff> debuff = RestoreHeroDebuff(info))
                    debuffs.push_back(debuff);
                // Stops at the first record of this kind, even when no debuff could be made from
                // it, so there is at most one live debuff of each kind.
                break;
            }
    // Runs after the rebuild, so GetDebuff tells which kinds came back. A second record of a kind
    // that did come back gives no warning.
    for (const auto& info : characterInfo->debuffInfos)
        if (info && !GetDebuff(info->debuffType))
            Debug::LogWarning(
                platform::format("Saved hero debuff {0} is not restored.", int(info->debuffType)));
}

void Character::RestoreItems() {
    // Works on a copy of the list, so the loop does not depend on itemInfos staying unchanged
    // while items are built and equipped.
    std::vector<std::shared_ptr<ItemInfo>> saved = characterInfo->itemInfos;
    for (const auto& info : saved) {
        if (!info)
            continue;
        if (!DataManager::Instance().TryGetItemData(info->id)) {
            Debug::LogWarning(platform::format("Saved item {0} is unknown; skipped.", info->id));
            continue;
        }
        std::shared_ptr<Item> item = ItemFactory::CreateItem(info);
        // Saved upgrades lie in one flat list and find their item by item type. They are attached
        // before Equip, so the item enters the equipment list complete.
        for (const auto& upgradeInfo : characterInfo->upgradeInfos) {
            if (!upgradeInfo || upgradeInfo->itemType != item->GetItemType())
                continue;
            if (!UpgradeRegistry::IsRegistered(upgradeInfo->id) ||
                !DataManager::Instance().TryGetUpgradeData(upgradeInfo->id)) {
                Debug::LogWarning(
                    platform::format("Saved upgrade {0} is unknown; skipped.", upgradeInfo->id));
                continue;
            }
            // Its stats are the level times the table's value.
            SavedBound(upgradeInfo->level, savedRange::kUpgradeLevel,
                       platform::format("upgrade {0}", upgradeInfo->id), "level");
            item->Upgrade(UpgradeRegistry::CreateUpgrade(upgradeInfo));
        }
        Equip(item, false);
    }
}

// The level of the unlocked class replaces the one saved with the run. When the class is not
// unlocked, the saved level is left as it is.
void Character::SetClassLevelFromUnlockedClass() {
    if (std::shared_ptr<UnlockedClassInfo> unlocked =
            GameManager::Instance().GetUnlockedClassInfo(GetClassType()))
        characterInfo->classInfo->level = unlocked->level;
    else
        Debug::LogWarning("Restore: the hero's class is not unlocked; its level stays 1.");
}

// ---- queries ------------------------------------------------------------------------------

void Character::SetExpGoal(int goal) {
    characterInfo->expGoal = goal;
    Debug::Log(platform::format("ExpGoal: {0}", goal));
}

std::string Character::GetClassName() const {
    return DataManager::Instance().classDatas[GetClassType()]->class_name;
}

std::string Character::GetRaceName() const {
    return DataManager::Instance().raceDatas[GetRaceType()]->race_name;
}

bool Character::HasFlask(eFlaskType flaskType, eFlask flask) const {
    // The run's own copy: a flask changed on the home or edit screen does not reach this run.
    return characterInfo->classInfo && characterInfo->classInfo->HasFlask(flaskType, flask);
}

// Returns null when the pool has no such skill. The pool was built with dragableId in place of id
// where one was set, so that is the number to search for.
std::shared_ptr<Skill> Character::GetSkillFromPool(int id) const {
    for (const auto& skill : skillPool)
        if (skill && skill->Id() == id)
            return skill;
    return nullptr;
}

// With no board service the answer is no, so armour can be repaired and adding a skill seals
// nothing.
bool Character::EnemyOnBoard(int id) const {
    IBoardService* board = services().board.Get();
    return board && board->HasEnemyWithId(id);
}

// ---- health and armour --------------------------------------------------------------------

void Character::IncreaseHealth(int value) {
    const int maxHealth = GetMaxHealth();
    // Added in 64 bits so that a huge heal cannot wrap round to a negative number before the cap
    // is applied. With a maximum of 100, health 95 plus 10 gives 105 and is stored as 100.
    const int64_t sum = int64_t(characterInfo->health) + value;
    characterInfo->health = sum >= maxHealth ? maxHealth : int(sum);
    // Healing can lift the hero out of the low-health range, and this call is what then stops the
    // heartbeat.
    PlayHeartBeatSound();
}

// Call it after health has been lowered: it logs the current value and uses 0 to decide on the
// extra death line. A missing log costs only the entry, as the damage has already been applied.
void Character::LogDamage(int value, GameLogType gameLogType) {
    IDamageLogService* log = services().damageLog.Get();
    if (!log) {
        Debug::LogWarning("DecreaseHealth: there is no damage log.");
        return;
    }
    const int turn = TurnManager::Instance().GetTurnCount();
    const LocalizationManager& texts = LocalizationManager::Instance();
    log->Log(turn, texts.GetLocalizedText("game_log_type_took_damage"), characterInfo->health, GetMaxHealth(),
             value, gameLogType);
    if (characterInfo->health == 0)
        log->Log(turn, texts.GetLocalizedText("game_log_type_you_have_die"), 0, GetMaxHealth(), 0,
                 GameLogType::DIE);
}

// The return value and the event follow different rules. Health 0 always answers true, but
// GAME_OVER is sent only when this hit took health down from above 0. From 5, a hit of 8 sends it
// and returns true; another hit at 0 returns true and sends nothing.
bool Character::AnnounceGameOverIfDied(int healthBefore) {
    if (characterInfo->health != 0)
        return false;
    if (healthBefore > 0 && !GameManager::Instance().isGameOver)
        Events::Send<eEventType::GAME_OVER>();
    return true;
}

bool Character::DecreaseHealth(int value, GameLogType gameLogType) {
    const int before = characterInfo->health;
    // Subtracted in 64 bits and floored at 0, so 12 minus 20 is stored as 0 and not -8.
    // AnnounceGameOverIfDied compares with exactly 0 and relies on this floor.
    const int64_t left = int64_t(before) - value;
    characterInfo->health = left <= 0 ? 0 : int(left);
    LogDamage(value, gameLogType);
    if (IGameLoopService* loop = services().gameLoop.Get())
        loop->CheckFirstDecreaseHealth();
    PlayHeartBeatSound();
    return AnnounceGameOverIfDied(before);
}

// Same arithmetic and death rule as DecreaseHealth, but it also shows the combat text and
// refreshes the health display itself, and it skips the first-damage check of the game loop.
bool Character::DecreaseHealthFromPoison(int damagePerTurn) {
    const int before = characterInfo->health;
    const int64_t left = int64_t(before) - damagePerTurn;
    characterInfo->health = left <= 0 ? 0 : int(left);
    LogDamage(damagePerTurn, GameLogType::DAMAGE_FROM_POISON_DEBUFF);
    if (IBlockCombatTexts* texts = BoardServices::combatTexts.Get())
        texts->ShowHeroPoisonDamage(damagePerTurn);
    if (IGameHudService* hud = services().hud.Get())
        hud->UpdateHealthUI();
    PlayHeartBeatSound();
    // Last, so that nothing here runs after the game over has been handled.
    return AnnounceGameOverIfDied(before);
}

// Brings the sound in line with the current health, so call it after each change of health. It can
// be repeated freely: the playing checks keep the heartbeat from being started twice or stopped
// when silent.
void Character::PlayHeartBeatSound() {
    const int maxHealth = GetMaxHealth();
    const float musicVolume = PlayerPrefsManager::Instance().GetFloat("music_vol", 0.0f);
    platform::Audio& audio = platform::Audio::Instance();
    const int heartbeat = int(GameSceneLibrarySounds::heartbeat);
    // Strictly below a quarter: with a maximum of 100, health 24 starts the heartbeat and 25 does
    // not.
    if (float(maxHealth) * 0.25f > float(characterInfo->health)) {
        // The music is turned down to 0.1 under the heartbeat. A player who has it at 0 is left
        // alone, since setting 0.1 would make muted music audible.
        if (musicVolume != 0.0f)
            audio.SetMusicVolume(0.1f);
        if (!audio.IsSoundPlaying(heartbeat))
            audio.PlaySound(heartbeat);
    } else {
        // Puts back the player's own volume from the preferences, undoing the lowering above.
        audio.SetMusicVolume(musicVolume);
        if (audio.IsSoundPlaying(heartbeat))
            audio.StopSound(heartbeat);
    }
}

void Character::IncreaseArmor(float value) {
    if (EnemyOnBoard(kCorrosive)) {
        Debug::Log("Corrosive: the armour cannot be repaired.");
        return;
    }
    // Armour is a float, so fractional repairs add up. With a maximum of 65, armour 60.5 plus 10
    // gives 70.5 and is stored as 65.
    const float maxArmor = float(GetMaxArmor());
    const float sum = characterInfo->armor + value;
    characterInfo->armor = sum >= maxArmor ? maxArmor : sum;
}

void Character::DecreaseArmor(int value) {
    // Excess damage is dropped at 0 and not passed on to health from here.
    characterInfo->armor = std::max(characterInfo->armor - float(value), 0.0f);
}

// ---- skills -------------------------------------------------------------------------------

void Character::AddPassiveSkill(const std::shared_ptr<Skill>& skill) {
    if (!skill)
        return;
    // A passive skill is held once per id. Picking it again raises the level of the held one
    // instead of adding a second entry.
    if (std::shared_ptr<Skill> held = GetPassiveSkill(skill->Id())) {
        // A held skill levels up to its table maximum and no further.
        if (!held->IsMaxLevel())
            held->info->level += 1;
        Debug::Log(platform::format("Passive skill {0} is now level {1}.", held->Id(), held->Level()));
        skill->Execute();
        return;
    }
    // The live skill and the saved list share one info object, so a later level-up through the
    // held skill shows in the record without another write.
    passiveSkills.push_back(skill);
    characterInfo->passiveSkillInfos.push_back(skill->info);
    skill->Execute();
}

// For restoring only: the record is already in the saved list, so nothing is appended to it, and
// the skill is not executed.
void Character::AddPassiveSkill(const std::shared_ptr<SkillInfo>& info) {
    if (std::shared_ptr<Skill> skill = SkillRegistry::CreateSkill(info))
        passiveSkills.push_back(std::move(skill));
}

void Character::AddActiveSkill(const std::shared_ptr<Skill>& skill) {
    if (!skill)
        return;
    // The target slot comes from the skill's own info, so the caller has to set slotIndex before
    // adding the skill.
    const int slot = skill->info->slotIndex;
    if (GetActiveSkill(skill->Id())) {
        Debug::Log(platform::format("Active skill {0} is already held.", skill->Id()));
    } else if (slot < 0 || slot > 3) {
        Debug::LogWarning(platform::format("AddActiveSkill: slot {0} does not exist.", slot));
    } else {
        activeSkills[slot] = skill;
        characterInfo->activeSkillInfos[slot] = skill->info;
        // With the Cunning perk flask, a skill placed in the last slot gains a level at once. The
        // slot display is updated after the level-up so that it follows the new level.
        if (HasFlask(eFlaskType::Perk, eFlask::Cunning) && slot == 3) {
            skill->LevelUp();
            SkillSlotManager::Instance().UpdateUISlot(skill->Id());
        }
    }
    // Reached for any skill that is not null, including one already held or one with a bad slot. A
    // Sealer on the board therefore triggers sealing in those cases too.
    if (EnemyOnBoard(kSealer))
        SkillSlotManager::Instance().SealSkillSlot();
}

// Fills just the live slot from a saved record and leaves activeSkillInfos alone.
// RestoreActiveSkills hands the skill to the slot manager itself.
void Character::AddActiveSkill(const std::shared_ptr<SkillInfo>& info) {
    if (!info || info->slotIndex < 0 || info->slotIndex > 3)
        return;
    activeSkills[info->slotIndex] = SkillRegistry::CreateSkill(info);
}

void Character::LevelUpActiveSkill(const std::shared_ptr<Skill>& skill) {
    if (!skill)
        return;
    // Checked before the increment, so the level cannot pass the table maximum through this
    // method.
    if (skill->IsMaxLevel()) {
        Debug::Log(platform::format("Active skill {0} is at its maximum level.", skill->Id()));
        return;
    }
    skill->info->level += 1;
}

void Character::RemoveActiveSkill(int slotIndex) {
    if (slotIndex < 0 || slotIndex > 3)
        return;
    // Clears the live slot and its record together, so the skill does not come back on the next
    // restore. The slot manager's own list is not changed here.
    activeSkills[slotIndex].reset();
    characterInfo->activeSkillInfos[slotIndex].reset();
}

// Removes by the slot number in the skill's info, whatever skill that slot holds.
void Character::RemoveActiveSkill(const std::shared_ptr<Skill>& skill) {
    if (skill)
        RemoveActiveSkill(skill->info->slotIndex);
}

std::shared_ptr<Skill> Character::GetPassiveSkill(int id) const {
    for (const auto& skill : passiveSkills)
        if (skill && skill->Id() == id)
            return skill;
    return nullptr;
}

// Searches the hero's own four slots, not the slot manager; null means the skill is not held.
std::shared_ptr<Skill> Character::GetActiveSkill(int id) const {
    for (const auto& skill : activeSkills)
        if (skill && skill->Id() == id)
            return skill;
    return nullptr;
}

std::vector<std::shared_ptr<Skill>> Character::GetRegisteredActiveSkills() const {
    // The skill bar shows what the slot manager holds, slot for slot.
    return SkillSlotManager::Instance().GetSkills();
}

// ---- debuffs ------------------------------------------------------------------------------

void Character::AddDebuff(const std::shared_ptr<Debuff>& debuff) {
    if (!debuff)
        return;
    // One live debuff per kind: a repeat adds exactly 1 to the held stack and the new object is
    // dropped, whatever stack or duration it carried. A held stack of 2 becomes 3.
    if (std::shared_ptr<Debuff> held = GetDebuff(debuff->DebuffType())) {
        // A held Fracture stops stacking once maximum armour is below 2. The first Fracture does
        // not pass through this check.
        if (held->DebuffType() == eDebuff::Fracture && GetMaxArmor() < 2)
            return;
        // Stops at INT_MAX, because one more would overflow a signed int.
        if (held->Stack < INT_MAX)
            held->Stack += 1;
        return;
    }
    debuffs.push_back(debuff);
}

void Character::AddWeakDebuff() {
    AddDebuff(std::make_shared<WeakDebuff>());
}

void Character::SealSkillSlot() {
    SkillSlotManager::Instance().SealSkillSlot();
}

// A kind that is not held gives null, which the other overload ignores, so no check is needed
// before calling.
void Character::RemoveDebuff(eDebuff debuffType) {
    RemoveDebuff(GetDebuff(debuffType));
}

void Character::RemoveDebuff(const std::shared_ptr<Debuff>& debuff) {
    if (!debuff)
        return;
    // Looks for this very object, not merely the same kind; a debuff that is not in the live list
    // changes nothing.
    auto it = std::find(debuffs.begin(), debuffs.end(), debuff);
    if (it == debuffs.end())
        return;
    debuffs.erase(it);
    auto& records = characterInfo->debuffInfos;
    // The record is found by kind and erased right away, so a removed debuff does not linger in
    // the save until the next SaveDebuffInfos.
    auto record = std::find_if(records.begin(), records.end(), [&](const auto& info) {
        return info && info->debuffType == debuff->DebuffType();
    });
    if (record != records.end())
        records.erase(record);
    // The poisoned look of the health display has to be switched off by hand when the poison goes.
    if (debuff->DebuffType() == eDebuff::Poison)
        if (IGameHudService* hud = services().hud.Get())
            hud->PoisonedHealth(false);
}

std::shared_ptr<Debuff> Character::GetDebuff(eDebuff debuffType) const {
    for (const auto& debuff : debuffs)
        if (debuff && debuff->DebuffType() == debuffType)
            return debuff;
    return nullptr;
}

// Empties the live list and the records together, so neither can bring a debuff back. Unlike
// RemoveDebuff, it does not notify the display.
void Character::RemoveAllDebuffs() {
    debuffs.clear();
    characterInfo->debuffInfos.clear();
}

// Stack and Duration change on the live debuff, so the records lag behind until they are copied
// here. The entries are used without a null check because AddDebuff and RestoreDebuffs add none
// that are null.
void Character::SaveDebuffInfos() {
    characterInfo->debuffInfos.clear();
    for (const auto& debuff : debuffs) {
        debuff->info->stack = debuff->Stack;
        debuff->info->duration = debuff->Duration;
        characterInfo->debuffInfos.push_back(debuff->info);
    }
}

void Character::ExecutePoison() {
    // Without poison GetDebuff gives null, the cast stays null and the tick is skipped.
    if (auto poison = std::dynamic_pointer_cast<PoisonDebuff>(GetDebuff(eDebuff::Poison)))
        poison->Execute(*this);
}

// ---- items --------------------------------------------------------------------------------

void Character::Equip(const std::shared_ptr<IItem>& item, bool sendEvent) {
    if (!item)
        return;
    // Appends and does not replace an item of the same type. The lookups by type return the first
    // match, so the old item must be taken off with UnEquip before a new one can be found.
    equipments.push_back(item);
    if (sendEvent)
        Events::Send<eEventType::EQUIP_ITEM>(item);
}

void Character::UnEquip(eItemType itemType) {
    const int index = GetItemIndexByType(itemType);
    if (index >= 0)
        equipments.erase(equipments.begin() + index);
}

// The first item with this id receives the upgrade; if none has it, nothing happens.
void Character::Upgrade(int equipmentID, const std::shared_ptr<morvane::Upgrade>& upgrade) {
    for (const auto& item : equipments)
        if (item && item->ItemInfo() && item->ItemInfo()->id == equipmentID) {
            item->Upgrade(upgrade);
            return;
        }
}

std::shared_ptr<IItem> Character::GetEquipment(eItemType itemType) const {
    for (const auto& item : equipments)
        if (item && item->GetItemType() == itemType)
            return item;
    return nullptr;
}

// Gives a position in equipments, or -1 when no item of the type is worn. The position is valid
// only until the list changes.
int Character::GetItemIndexByType(eItemType itemType) const {
    for (size_t i = 0; i < equipments.size(); ++i)
        if (equipments[i] && equipments[i]->GetItemType() == itemType)
            return int(i);
    return -1;
}

// Reads the live equipment, not characterInfo->itemInfos, which Equip and UnEquip do not update.
std::vector<std::shared_ptr<ItemInfo>> Character::GetItemInfos() {
    std::vector<std::shared_ptr<ItemInfo>> infos;
    for (const auto& item : equipments)
        if (item)
            infos.push_back(item->ItemInfo());
    return infos;
}

std::vector<std::shared_ptr<UpgradeInfo>> Character::GetEquippedUpgradeInfos() {
    std::vector<std::shared_ptr<UpgradeInfo>> infos;
    for (const auto& item : equipments)
        if (item)
            for (const auto& upgrade : item->GetUpgrades())
                if (upgrade)
                    infos.push_back(upgrade->info);
    return infos;
}

void Character::UpdateItem(const std::shared_ptr<ItemInfo>& info) {
    // The type comes from the table row for the id, not from the record, and picks the equipped
    // item to update. A null record, an unknown id and an empty place all end in the same error,
    // with no event sent.
    auto row = info ? DataManager::Instance().TryGetItemData(info->id) : nullptr;
    std::shared_ptr<IItem> item = row ? GetEquipment(eItemType(row->type)) : nullptr;
    if (!item) {
        Debug::LogError("not found item info.");
        return;
    }
    item->SetItemInfo(info);
    // Sent after the new info is set, so a listener that asks the hero finds the updated item.
    Events::Send<eEventType::UPDATE_ITEM>(info);
}

void Character::ApplyNewItem(const std::shared_ptr<ItemInfo>& info) {
    // The check guards just the log line; UpdateItem deals with null itself.
    if (info)
        Debug::Log(platform::format("ApplyNewItem: {0} {1} defense {2} damage {3} health {4}",
                                    platform::enumName(info->itemType), info->id, info->defense, info->damage,
                                    info->health));
    UpdateItem(info);
}

bool Character::IsItemUpgraded(eUpgradeType upgradeType) const {
    return GetItemUpgraded(upgradeType) != nullptr;
}

// An upgrade's id is the numeric value of its eUpgradeType, so the two are compared directly
// across all worn items. Returns null when none matches.
std::shared_ptr<morvane::Upgrade> Character::GetItemUpgraded(eUpgradeType upgradeType) const {
    for (const auto& item : equipments)
        if (item)
            for (const auto& upgrade : item->GetUpgrades())
                if (upgrade && upgrade->Id() == int(upgradeType))
                    return upgrade;
    return nullptr;
}

// Computes each figure afresh, so the result is a snapshot that does not follow later changes. The
// level given is the experience level, not the class level.
std::optional<HeroStatistics> Character::GetStatistics() const {
    HeroStatistics s;
    s.level = GetLevel();
    s.strength = GetStrength();
    s.dexterity = GetDexterity();
    s.vitality = GetVitality();
    s.luck = GetLuck();
    s.baseDamage = GetBaseDamage();
    s.weaponDamage = GetWeaponDamage();
    s.maxHealth = GetMaxHealth();
    s.maxArmor = GetMaxArmor();
    s.armorDurability = GetArmorDurability();
    s.armorPiercing = GetArmorPiercing();
    s.healthPerPotion = GetHealthPerPotion();
    s.bonusCoinChance = GetBonusCoinChance();
    s.bonusPotionChance = GetBonusPotionChance();
    s.armorPerShield = GetArmorPerShield();
    s.bonusShieldChance = GetBonusShieldChance();
    s.bonusXPChance = GetBonusXPChance();
    s.reduceEnemiesAttack = GetReduceEnemiesAttack();
    s.goldPerCoin = GetGoldPerCoin();
    s.upgradePerShield = GetUpgradePerShield();
    s.experiencePerSkull = GetExperiencePerSkull();
    s.attackingGivesHealth = GetAttackingGivesHealth();
    s.poisonFor3Turns = GetPoisonFor3Turns();
    s.recoverHealthEachTurn = GetRecoverHealthEachTurn();
    s.damageAttackers = GetDamageAttackers();
    s.reduceCooldown = GetReduceCooldown();
    return s;
}

// Keeps one entry per slot, with -1 for an empty one, so that the position in the result is still
// the slot number.
std::vector<int> Character::GetSkillSlotIds() const {
    std::vector<int> ids;
    for (const auto& skill : SkillSlotManager::Instance().skills)
        ids.push_back(skill ? skill->Id() : -1);
    return ids;
}

} // namespace morvane
