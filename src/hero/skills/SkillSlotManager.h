#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "hero/skills/Skill.h"

namespace morvane {

// The model of the four active-skill slots. It tells the hero about every skill placed or
// removed and forwards each change to the skill bar through its callbacks.
class SkillSlotManager {
public:
    static SkillSlotManager& Instance();
    static void ResetForTests();

    // The lowest empty slot, or -1 when all four are taken.
    int GetSlotIndex() const;
    // Whether the level-up choice may offer this skill: a new active skill needs a free slot
    // (a full bar would drop it); passives and skills the hero holds can always be offered.
    bool CanOfferSkill(int id) const;
    // The level-up path: the lowest free slot, then the callback with its index. A full bar
    // drops the skill (logged).
    void AssignSkill(std::shared_ptr<Skill> skill, const std::function<void(int)>& callback);
    // The restore path: that slot (0 to 3), replacing what was there; the hero takes the skill.
    void AssignSkill(std::shared_ptr<Skill> skill, int slotIndex);
    void UnAssignSkill(int slotIndex);
    // Empties one occupied slot drawn uniformly; with none occupied it only logs.
    void UnAssignRandomSkill();
    // Forgets the four entries; no callback, the hero is not touched.
    void Clear();
    void LevelUpSkill(const std::shared_ptr<Skill>& skill);

    std::shared_ptr<Skill> GetSkill(int id) const;
    std::vector<std::shared_ptr<Skill>> GetSkills() const;

    void UpdateUISlot(int id);
    // Redraws every slotted skill, whose cooldown an upgrade may have changed.
    void UpdateAllCooldownTextUI();
    void SealSkillSlot();
    void UnSealSkillSlot();

    // Set by the skill bar while it is active.
    std::function<void(int, std::shared_ptr<Skill>)> onAssign;
    std::function<void(int)> onUnAssign;
    std::function<void(int)> onUpdateSlot;
    std::function<void(bool)> onSeal;

    std::array<std::shared_ptr<Skill>, 4> skills{};
};

} // namespace morvane
