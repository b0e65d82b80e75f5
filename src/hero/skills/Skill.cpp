/*
 * Charge and cooldown arithmetic on a skill's record. The record holds the raw cooldown, and the
 * hero's reduction is read afresh by each query, so a change in it counts at once without any
 * record being rewritten. A skill is ready when cool has risen to the cooldown in effect. LevelUp
 * shortens the raw cooldown and fills cool in one go.
 */
#include "hero/skills/Skill.h"

#include <algorithm>

#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "hero/Character.h"
#include "platform/Text.h"

namespace morvane {
namespace {
// Without a current hero the reduction is 0 and the raw cooldown applies.
int currentReduction() {
    std::shared_ptr<Character> hero = Character::Current();
    return hero ? hero->GetReduceCooldown() : 0;
}
} // namespace

Skill::Skill(int id) : data(DataManager::Instance().dicSkillDatas.Get(id)) {
    info = std::make_shared<SkillInfo>(id, 1, eSkillType(data->type), data->cooldown, -1);
    info->cool = info->cooldown;
}

// The class declares data before info, so the id is read from saved before saved is moved away.
Skill::Skill(std::shared_ptr<SkillInfo> saved)
    : data(DataManager::Instance().dicSkillDatas.Get(saved->id)), info(std::move(saved)) {}

bool Skill::LevelUp() {
    data = DataManager::Instance().dicSkillDatas.Get(info->id);
    if (IsMaxLevel()) {
        Debug::Log(platform::format("<color=yellow>최대 레벨 입니다.</color> lv. {0}, {1}, {2}/{3}",
                                    info->level, data->name, info->cool, info->cooldown));
        return false;
    }
    info->level += 1;
    if (info->skillType != eSkillType::active)
        return false;
    const int reduction = currentReduction();
    const int cooldown = DecreaseCooldown(1);
    // With cooldown 10, floor 3 and reduction 2, the cooldown drops to 9 and cool becomes max(3,
    // 7) = 7, the very figure IsReady compares it with.
    info->cool = std::max(data->max_cooldown, cooldown - reduction);
    return true;
}

int Skill::DecreaseCooldown(int i) {
    info->cooldown -= i;
    if (info->cooldown <= data->max_cooldown)
        info->cooldown = data->max_cooldown;
    return info->cooldown;
}

int Skill::GetCooldownWithCooldownReduction() const {
    return std::max(data->max_cooldown, info->cooldown - currentReduction());
}

int Skill::GetCoolWithCooldownReduction() const {
    return std::min(info->cool, GetCooldownWithCooldownReduction());
}

bool Skill::IsReady() const {
    const int c = GetCooldownWithCooldownReduction();
    return c <= 0 || std::min(info->cool, c) >= c;
}

float Skill::GetCooldownFill() const {
    const int c = GetCooldownWithCooldownReduction();
    if (c <= 0)
        return 1.0f;
    return float(std::clamp(info->cool, 0, c)) / float(c);
}

void Skill::ClampCool() {
    const int c = GetCooldownWithCooldownReduction();
    // A cooldown in effect below 0 is stored as 0, so clamping never writes a negative charge.
    if (info->cool > c)
        info->cool = std::max(c, 0);
}

void Skill::Complete() {
    Events::Send<eEventType::COMPLETED_SKILL>(this);
}

} // namespace morvane
