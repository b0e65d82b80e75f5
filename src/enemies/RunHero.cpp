/*
 * Answers from Character::Current(), fetched anew on each query so that no hero is kept from one
 * run to the next. Without a hero the answers are false, 0 or eRaceType::None. UnSealSkillSlot
 * goes straight to SkillSlotManager and does not look for a hero.
 */
#include "enemies/RunHero.h"

#include "foundation/core/HeroEnums.h"
#include "hero/Character.h"
#include "hero/skills/SkillSlotManager.h"

namespace morvane {

bool RunHero::HasFlask(eFlaskType type, eFlask flask) const {
    auto hero = Character::Current();
    return hero && hero->HasFlask(type, flask);
}

bool RunHero::IsItemUpgraded(eUpgradeType upgrade) const {
    auto hero = Character::Current();
    return hero && hero->IsItemUpgraded(upgrade);
}

eRaceType RunHero::GetRaceType() const {
    auto hero = Character::Current();
    return hero ? hero->GetRaceType() : eRaceType::None;
}

int RunHero::GetArmorPiercing() const {
    auto hero = Character::Current();
    return hero ? hero->GetArmorPiercing() : 0;
}

int RunHero::GetPoisonFor3Turns() const {
    auto hero = Character::Current();
    return hero ? hero->GetPoisonFor3Turns() : 0;
}

void RunHero::UnSealSkillSlot() {
    SkillSlotManager::Instance().UnSealSkillSlot();
}

} // namespace morvane
