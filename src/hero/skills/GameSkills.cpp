/*
 * Ties each numeric skill id to the class that implements it. RegisterGameSkills calls Register
 * once per skill, and Register stores two factories in SkillRegistry, one building from a bare id
 * and one from a SkillInfo. It has to run before the registry is asked for one of these skills.
 * Passive and active ids are both reduced to int and share that registry, so their values must not
 * overlap.
 */
#include <memory>

#include "foundation/core/SkillEnums.h"
#include "hero/skills/BuffSkills.h"
#include "hero/skills/CollectingSkills.h"
#include "hero/skills/EnemySkills.h"
#include "hero/skills/PassiveSkills.h"
#include "hero/skills/ReservedSkills.h"
#include "hero/skills/SkillDisarm.h"
#include "hero/skills/SkillEnchant.h"
#include "hero/skills/SkillExplosiveArmor.h"
#include "hero/skills/SkillMasochism.h"
#include "hero/skills/SkillRegistry.h"

namespace morvane {

namespace {
// T is named by the caller and Id is deduced from the enumerator. T needs constructors taking an
// int and a shared_ptr<SkillInfo>, which the skill classes inherit from their base.
template <class T, class Id> void Register(Id name) {
    const int id = int(name);
    // The factories capture nothing and build a new object on each call, so two skills with the
    // same id share no state through them.
    SkillRegistry::RegisterSkillFromId(id, [](int i) { return std::make_shared<T>(i); });
    SkillRegistry::RegisterSkillFromInfo(
        id, [](std::shared_ptr<SkillInfo> info) { return std::make_shared<T>(std::move(info)); });
}
} // namespace

// Every skill id, in id order, to its class.
void RegisterGameSkills() {
    // A new skill class needs its own line in this list, or this function stores no factory for
    // its id.
    Register<SkillCharisma>(ePassiveSkill::Charisma);
    Register<SkillWeaponDamage>(ePassiveSkill::WeaponDamage);
    Register<SkillDefense>(ePassiveSkill::Defense);
    Register<SkillDexterity>(ePassiveSkill::Dexterity);
    Register<SkillLuck>(ePassiveSkill::Luck);
    Register<SkillStrength>(ePassiveSkill::Strength);
    Register<SkillVitality>(ePassiveSkill::Vitality);
    Register<SkillBoostDamage>(eSkill::BOOST_DAMAGE);
    Register<SkillBoostHealth>(eSkill::BOOST_HEALTH);
    Register<SkillCounterAttack>(eSkill::COUNTERATTACK);
    Register<SkillDazzle>(eSkill::DAZZLE);
    Register<SkillEarthquake>(eSkill::EARTHQUAKE);
    Register<SkillEnchant>(eSkill::ENCHANT);
    Register<SkillExplosiveArmor>(eSkill::EXPLOSIVE_ARMOR);
    Register<SkillExplosivePotion>(eSkill::EXPLOSIVE_POTION);
    Register<SkillFireball>(eSkill::FIREBALL);
    Register<SkillFreeze>(eSkill::FREEZE);
    Register<SkillGoldenTouch>(eSkill::GOLDEN_TOUCH);
    Register<SkillHeal>(eSkill::HEAL);
    Register<SkillManaPotion>(eSkill::MANA_POTION);
    Register<SkillRepair>(eSkill::REPAIR);
    Register<SkillScavenge>(eSkill::SCAVENGE);
    Register<SkillShatter>(eSkill::SHATTER);
    Register<SkillElixir>(eSkill::SKILL_ELIXIR);
    Register<SkillSteal>(eSkill::STEAL);
    Register<SkillTeleport>(eSkill::TELEPORT);
    Register<SkillTrap>(eSkill::TRAP);
    // TRASURE_CHAMBER and TRASURE are different skills despite the similar names: the first is
    // reserved on the board for later, the second gathers coins at once.
    Register<SkillTreasureChamber>(eSkill::TRASURE_CHAMBER);
    Register<SkillTreasure>(eSkill::TRASURE);
    Register<SkillSlash>(eSkill::SLASH);
    Register<SkillBoostArmor>(eSkill::BOOST_ARMOR);
    Register<SkillBoostGold>(eSkill::BOOST_GOLD);
    Register<SkillDisarm>(eSkill::DISARM);
    Register<SkillBigGameHunter>(eSkill::BIG_GAME_HUNTER);
    Register<SkillBanish>(eSkill::BANISH);
    Register<SkillExorcise>(eSkill::EXORCISE);
    Register<SkillMagicSword>(eSkill::MAGIC_SWORD);
    Register<SkillCharge>(eSkill::CHARGE);
    Register<SkillVolley>(eSkill::VOLLERY);
    Register<SkillWish>(eSkill::WISH);
    Register<SkillBerserk>(eSkill::BERSERK);
    Register<SkillRune>(eSkill::RUNE);
    Register<SkillGreed>(eSkill::GREED);
    Register<SkillLastStand>(eSkill::LAST_STAND);
    Register<SkillHaste>(eSkill::HASTE);
    Register<SkillMasochism>(eSkill::MASOCHISM);
}

} // namespace morvane
