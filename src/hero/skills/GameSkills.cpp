#include <memory>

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
template <class T> void Register(int id) {
    SkillRegistry::RegisterSkillFromId(id, [](int i) { return std::make_shared<T>(i); });
    SkillRegistry::RegisterSkillFromInfo(
        id, [](std::shared_ptr<SkillInfo> info) { return std::make_shared<T>(std::move(info)); });
}
} // namespace

// Every skill id, in id order, to its class.
void RegisterGameSkills() {
    Register<SkillCharisma>(2000);
    Register<SkillWeaponDamage>(2001);
    Register<SkillDefense>(2002);
    Register<SkillDexterity>(2003);
    Register<SkillLuck>(2004);
    Register<SkillStrength>(2005);
    Register<SkillVitality>(2006);
    Register<SkillBoostDamage>(2007);
    Register<SkillBoostHealth>(2008);
    Register<SkillCounterAttack>(2009);
    Register<SkillDazzle>(2010);
    Register<SkillEarthquake>(2011);
    Register<SkillEnchant>(2012);
    Register<SkillExplosiveArmor>(2013);
    Register<SkillExplosivePotion>(2014);
    Register<SkillFireball>(2015);
    Register<SkillFreeze>(2016);
    Register<SkillGoldenTouch>(2017);
    Register<SkillHeal>(2018);
    Register<SkillManaPotion>(2019);
    Register<SkillRepair>(2020);
    Register<SkillScavenge>(2021);
    Register<SkillShatter>(2022);
    Register<SkillElixir>(2023);
    Register<SkillSteal>(2024);
    Register<SkillTeleport>(2025);
    Register<SkillTrap>(2026);
    Register<SkillTreasureChamber>(2027);
    Register<SkillTreasure>(2028);
    Register<SkillSlash>(2029);
    Register<SkillBoostArmor>(2030);
    Register<SkillBoostGold>(2031);
    Register<SkillDisarm>(2032);
    Register<SkillBigGameHunter>(2033);
    Register<SkillBanish>(2034);
    Register<SkillExorcise>(2035);
    Register<SkillMagicSword>(2036);
    Register<SkillCharge>(2037);
    Register<SkillVolley>(2038);
    Register<SkillWish>(2039);
    Register<SkillBerserk>(2040);
    Register<SkillRune>(2041);
    Register<SkillGreed>(2042);
    Register<SkillLastStand>(2043);
    Register<SkillHaste>(2044);
    Register<SkillMasochism>(2045);
}

} // namespace morvane
