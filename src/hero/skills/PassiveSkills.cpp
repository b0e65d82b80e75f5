/*
 * Using a passive skill logs its name and sends the event its subclass reports, with the skill
 * itself as the argument. The bonuses are not touched here.
 */
#include "hero/skills/PassiveSkills.h"

#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"

namespace morvane {

namespace {
template <eEventType Id> void Announce(Skill* skill) {
    Events::Send<Id>(skill);
}
} // namespace

void PassiveSkill::Execute() {
    Debug::Log("Execute passive skill " + data->name);
    // The event id is a template argument and must be known at compile time, so the runtime value
    // needs one case per event.
    switch (GainedEvent()) {
    case eEventType::EXECUTE_SKILL_CHARISMA:
        return Announce<eEventType::EXECUTE_SKILL_CHARISMA>(this);
    case eEventType::EXECUTE_SKILL_WEAPON_DAMAGE:
        return Announce<eEventType::EXECUTE_SKILL_WEAPON_DAMAGE>(this);
    case eEventType::EXECUTE_SKILL_DEFENSE:
        return Announce<eEventType::EXECUTE_SKILL_DEFENSE>(this);
    case eEventType::EXECUTE_SKILL_DEXTERITY:
        return Announce<eEventType::EXECUTE_SKILL_DEXTERITY>(this);
    case eEventType::EXECUTE_SKILL_LUCK:
        return Announce<eEventType::EXECUTE_SKILL_LUCK>(this);
    case eEventType::EXECUTE_SKILL_STRENGTH:
        return Announce<eEventType::EXECUTE_SKILL_STRENGTH>(this);
    // Vitality arrives here, and so would any event without a case above.
    default:
        return Announce<eEventType::EXECUTE_SKILL_VITALITY>(this);
    }
}

} // namespace morvane
