/*
 * Keeps the slot array and passes its changes on to the hero and to the callbacks that are set. A
 * null entry is a free slot, and on assignment its position is also written to the skill's record
 * as slotIndex. A new skill goes through the callback overload, which finds the slot itself, while
 * a restored one names its slot and is added to the hero here. Random removal only picks a slot
 * and leaves the work to UnAssignSkill. The model changes even when no callback is set.
 */
#include "hero/skills/SkillSlotManager.h"

#include "foundation/core/ProcessInstance.h"
#include "platform/Random.h"

#include "foundation/core/Debug.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/data/DataManager.h"
#include "hero/Character.h"
#include "platform/Text.h"

namespace morvane {
SkillSlotManager& SkillSlotManager::Instance() {
    return ProcessInstance<SkillSlotManager>::Get("SkillSlotManager");
}

void SkillSlotManager::ResetForTests() {
    ProcessInstance<SkillSlotManager>::Drop();
}

int SkillSlotManager::GetSlotIndex() const {
    for (int i = 0; i < int(skills.size()); ++i)
        if (!skills[i])
            return i;
    return -1;
}

bool SkillSlotManager::CanOfferSkill(int id) const {
    std::shared_ptr<const SkillData> row = DataManager::Instance().dicSkillDatas.Get(id);
    // Only active skills take up a slot, so other types pass at once; an id without a row passes
    // too.
    if (!row || row->type != int(eSkillType::active))
        return true;
    if (GetSkill(id))
        return true;
    // The hero is asked as well as the slots, so a skill it holds can be offered even when it is
    // found in no slot.
    if (std::shared_ptr<Character> hero = Character::Current(); hero && hero->GetActiveSkill(id))
        return true;
    return GetSlotIndex() != -1;
}

// The hero is not told here; the caller learns the slot through the callback. A null skill or a
// full bar returns before the callback, so it runs only after a real assignment.
void SkillSlotManager::AssignSkill(std::shared_ptr<Skill> skill, const std::function<void(int)>& callback) {
    if (!skill)
        return;
    const int index = GetSlotIndex();
    if (index == -1) {
        Debug::Log("skill slot is full.");
        return;
    }
    Debug::Log(platform::format("Skill({0}) is installed in slot {1}.", skill->data->name, index));
    // The slot and the record are both written before onAssign, so a listener that reads either
    // one sees the new state. The caller's callback comes last.
    skills[index] = skill;
    skill->info->slotIndex = index;
    if (onAssign)
        onAssign(index, skill);
    else
        Debug::LogError("this.onAssign is null.");
    if (callback)
        callback(index);
}

void SkillSlotManager::AssignSkill(std::shared_ptr<Skill> skill, int slotIndex) {
    if (!skill)
        return;
    if (slotIndex < 0 || slotIndex >= int(skills.size())) {
        Debug::LogWarning(platform::format("AssignSkill: slot {0} does not exist.", slotIndex));
        return;
    }
    Debug::Log(platform::format("Skill({0}) is installed in slot {1}.", skill->data->name, slotIndex));
    skills[slotIndex] = skill;
    skill->info->slotIndex = slotIndex;
    if (std::shared_ptr<Character> hero = Character::Current())
        hero->AddActiveSkill(skill);
    if (onAssign)
        onAssign(slotIndex, skill);
}

void SkillSlotManager::UnAssignSkill(int slotIndex) {
    // Only the range is checked: a slot that is already empty still reaches the hero and
    // onUnAssign.
    if (slotIndex < 0 || slotIndex >= int(skills.size()))
        return;
    Debug::Log(platform::format("UnAssignSkill: {0} index", slotIndex));
    skills[slotIndex].reset();
    if (std::shared_ptr<Character> hero = Character::Current())
        hero->RemoveActiveSkill(slotIndex);
    if (onUnAssign)
        onUnAssign(slotIndex);
}

void SkillSlotManager::UnAssignRandomSkill() {
    std::vector<int> occupied;
    for (int i = 0; i < int(skills.size()); ++i)
        if (skills[size_t(i)])
            occupied.push_back(i);
    if (occupied.empty()) {
        Debug::Log("<color=red>[UnAssignRandomSkill]</color> No skills to unassign.");
        return;
    }
    const int k = platform::Random::Range(0, int(occupied.size()));
    Debug::Log(platform::format("<color=lime>[UnAssignRandomSkill]</color> Removing skill at index: {0}", k));
    // k is a position in the occupied list, not a slot: with slots 1 and 3 filled, k = 1 empties
    // slot 3.
    UnAssignSkill(occupied[size_t(k)]);
}

void SkillSlotManager::Clear() {
    skills = {};
}

// The levelling itself is left to the hero; without a current hero nothing happens.
void SkillSlotManager::LevelUpSkill(const std::shared_ptr<Skill>& skill) {
    if (std::shared_ptr<Character> hero = Character::Current())
        hero->LevelUpActiveSkill(skill);
}

// Looks by skill id and returns the match in the lowest slot, or null.
std::shared_ptr<Skill> SkillSlotManager::GetSkill(int id) const {
    for (const auto& skill : skills)
        if (skill && skill->Id() == id)
            return skill;
    return nullptr;
}

// Empty slots are left out, so a position in the returned list is not a slot index.
std::vector<std::shared_ptr<Skill>> SkillSlotManager::GetSkills() const {
    std::vector<std::shared_ptr<Skill>> list;
    for (const auto& skill : skills)
        if (skill)
            list.push_back(skill);
    return list;
}

// The argument is a skill id, and onUpdateSlot receives that id rather than a slot index.
void SkillSlotManager::UpdateUISlot(int id) {
    if (!GetSkill(id)) {
        Debug::Log("슬롯을 찾을수 없습니다.");
        return;
    }
    if (onUpdateSlot)
        onUpdateSlot(id);
}

void SkillSlotManager::UpdateAllCooldownTextUI() {
    for (const auto& skill : skills)
        if (skill && onUpdateSlot)
            onUpdateSlot(skill->Id());
}

void SkillSlotManager::SealSkillSlot() {
    if (onSeal)
        onSeal(true);
}

void SkillSlotManager::UnSealSkillSlot() {
    if (onSeal)
        onSeal(false);
}

} // namespace morvane
