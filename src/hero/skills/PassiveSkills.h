/*
 * Permanent bonuses worked out on demand: a getter multiplies a per-level amount by the current
 * level, so no total is stored and a new level counts from the next read. The amounts come from
 * the skill's data or from constants in the class. A subclass overrides only the getters of the
 * stats it raises and names its event through GainedEvent, which the shared Execute sends.
 */
#pragma once
#include "foundation/core/EventEnums.h"
#include "hero/skills/Skill.h"

namespace morvane {

// The seven permanent stat bonuses; each grows with the level, and using one only announces
// that it was gained so the display can refresh its numbers.
class PassiveSkill : public Skill {
public:
    using Skill::Skill;
    void Execute() override;

protected:
    // A new subclass also needs a case for its event in Execute, which otherwise announces
    // vitality.
    virtual eEventType GainedEvent() const = 0;
    // Growth is linear from zero: an amount of 5 gives 5 at level 1, 15 at level 3 and nothing at
    // level 0.
    int PerLevel(int amount) const { return amount * Level(); }
};

class SkillCharisma : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;
    // One data value drives all four chances, so changing it moves them together.
    int GetBonusCoinChance() const override { return PerLevel(data->val); }
    int GetBonusShieldChance() const override { return PerLevel(data->val); }
    int GetBonusXpChance() const override { return PerLevel(data->val); }
    int GetBonusPotionChance() const override { return PerLevel(data->val); }

protected:
    eEventType GainedEvent() const override { return eEventType::EXECUTE_SKILL_CHARISMA; }
};

class SkillWeaponDamage : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;
    // At level 3 this gives 2 * 3 = 6.
    int GetWeaponDamage() const override { return PerLevel(weaponDamage); }
    const int weaponDamage = 2;

protected:
    eEventType GainedEvent() const override { return eEventType::EXECUTE_SKILL_WEAPON_DAMAGE; }
};

class SkillDefense : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;
    int GetDefense() const override { return PerLevel(defense); }
    const int defense = 2;

protected:
    eEventType GainedEvent() const override { return eEventType::EXECUTE_SKILL_DEFENSE; }
};

class SkillDexterity : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;
    // Level 3 gives 3 dexterity, 3 armor per shield and 15 shield chance.
    int GetDexterity() const override { return PerLevel(dex); }
    int GetArmorPerShield() const override { return PerLevel(repair); }
    int GetBonusShieldChance() const override { return PerLevel(bonusShieldChance); }
    const int dex = 1;
    const int repair = 1;
    const int bonusShieldChance = 5;

protected:
    eEventType GainedEvent() const override { return eEventType::EXECUTE_SKILL_DEXTERITY; }
};

class SkillLuck : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;
    int GetLuck() const override { return PerLevel(luck); }
    // This amount comes from the skill's data, while luck and coin chance use fixed amounts of 1
    // and 5 per level.
    int GetHealthPerPotion() const override { return PerLevel(data->val); }
    int GetBonusCoinChance() const override { return PerLevel(5); }
    const int luck = 1;

protected:
    eEventType GainedEvent() const override { return eEventType::EXECUTE_SKILL_LUCK; }
};

class SkillStrength : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;
    // Level 4 gives 4 strength, 4 base damage and 20 experience chance.
    int GetStrength() const override { return PerLevel(str); }
    int GetBaseDamage() const override { return PerLevel(baseDamage); }
    int GetBonusXpChance() const override { return PerLevel(bonusXpChance); }
    const int str = 1;
    const int baseDamage = 1;
    const int bonusXpChance = 5;

protected:
    eEventType GainedEvent() const override { return eEventType::EXECUTE_SKILL_STRENGTH; }
};

class SkillVitality : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;
    // Level 2 gives 2 vitality, 10 maximum health and 10 potion chance.
    int GetVitality() const override { return PerLevel(vit); }
    int GetMaxHealth() const override { return PerLevel(health); }
    int GetBonusPotionChance() const override { return PerLevel(bonusPotionChange); }
    const int vit = 1;
    const int health = 5;
    const int bonusPotionChange = 5;

protected:
    eEventType GainedEvent() const override { return eEventType::EXECUTE_SKILL_VITALITY; }
};

} // namespace morvane
