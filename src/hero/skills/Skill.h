#pragma once
#include <memory>

#include "foundation/data/DataRows.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/records/SkillInfo.h"

namespace morvane {

// The base of the hero's skills: a row of the skill table and the saved record that holds all
// that changes (level, charge, cooldown, slot), so objects made from one record act as one.
// Also the payload of the skill events.
class Skill : public EventPayload, public std::enable_shared_from_this<Skill> {
public:
    using eSkillType = morvane::eSkillType;

    // A new skill: level 1, no slot, charged (cool = cooldown). The id must be in the table.
    explicit Skill(int id);
    // A saved skill on its very record; nothing in the record changes.
    explicit Skill(std::shared_ptr<SkillInfo> info);
    ~Skill() override = default;

    // Stat bonuses; only the passive skills answer.
    virtual int GetWeaponDamage() const { return 0; }
    virtual int GetLuck() const { return 0; }
    virtual int GetStrength() const { return 0; }
    virtual int GetDexterity() const { return 0; }
    virtual int GetVitality() const { return 0; }
    virtual int GetBaseDamage() const { return 0; }
    virtual int GetDefense() const { return 0; }
    virtual int GetMaxHealth() const { return 0; }
    virtual int GetHealthPerPotion() const { return 0; }
    virtual int GetArmorPerShield() const { return 0; }
    virtual int GetBonusCoinChance() const { return 0; }
    virtual int GetBonusShieldChance() const { return 0; }
    virtual int GetBonusXpChance() const { return 0; }
    virtual int GetBonusPotionChance() const { return 0; }
    virtual void Execute() = 0;

    int Id() const { return info->id; }
    int Level() const { return info->level; }
    eSkillType SkillType() const { return info->skillType; }
    int Cooldown() const { return info->cooldown; }
    int Cool() const { return info->cool; }
    void SetCool(int cool) { info->cool = cool; }

    bool IsMaxLevel() const { return info->level >= data->max_level; }
    // One level up to the row's max_level; an active skill also loses a turn of cooldown and
    // is charged at once. True only for an active skill that levelled.
    bool LevelUp();
    int DecreaseCooldown(int i);
    int GetMaxCooldown() const { return data->max_cooldown; }
    // The cooldown in effect: the hero's reduction taken off, never below the row's floor.
    int GetCooldownWithCooldownReduction() const;
    int GetCoolWithCooldownReduction() const;
    // Ready when the charge, clamped to the cooldown in effect, reaches it. A cooldown in effect
    // of 0 or less is always ready.
    bool IsReady() const;
    // The filled share of the charge display, 0 to 1; 1 for a cooldown in effect of 0 or less.
    float GetCooldownFill() const;
    // Writes the charge clamped to the cooldown in effect back into the record.
    void ClampCool();

    std::shared_ptr<const SkillData> data;
    std::shared_ptr<SkillInfo> info;

protected:
    // Announces the end of an active skill or scroll (COMPLETED_SKILL), once per use.
    void Complete();
};

} // namespace morvane
