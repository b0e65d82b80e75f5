/*
 * Redraws parts of the game screen's HUD when a stat skill announces that it was executed.
 * Subscribe ties seven event types to seven handler methods, and Unsubscribe, which the destructor
 * also runs, takes the same seven off again. The constructor subscribes nothing, so the owner has
 * to call Subscribe before an event can reach a handler. The handlers ignore both of their
 * arguments and leave the hero untouched; those that draw ask the HUD slot afresh each time.
 */
#include "game/SkillEventHandler.h"

#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "game/GameLoopServices.h"
#include "hero/skills/Skill.h"

namespace morvane {

SkillEventHandler::SkillEventHandler(std::shared_ptr<Character> character, Slot<IGameScreenHud>& uiGame)
    : character(std::move(character)), uiGame(uiGame) {}

// The bindings hold a bare `this`, so they have to be gone before the object is.
SkillEventHandler::~SkillEventHandler() {
    Unsubscribe();
}

void SkillEventHandler::Subscribe() {
    Events::Subscribe<eEventType::EXECUTE_SKILL_CHARISMA>(
        bind<&SkillEventHandler::OnExecuteSkillCharisma>(this));
    Events::Subscribe<eEventType::EXECUTE_SKILL_WEAPON_DAMAGE>(
        bind<&SkillEventHandler::OnExecuteSkillDamage>(this));
    Events::Subscribe<eEventType::EXECUTE_SKILL_DEFENSE>(
        bind<&SkillEventHandler::OnExecuteSkillDefense>(this));
    Events::Subscribe<eEventType::EXECUTE_SKILL_DEXTERITY>(
        bind<&SkillEventHandler::OnExecuteSkillDexterity>(this));
    Events::Subscribe<eEventType::EXECUTE_SKILL_LUCK>(bind<&SkillEventHandler::OnExecuteSkillLuck>(this));
    Events::Subscribe<eEventType::EXECUTE_SKILL_STRENGTH>(
        bind<&SkillEventHandler::OnExecuteSkillStrength>(this));
    Events::Subscribe<eEventType::EXECUTE_SKILL_VITALITY>(
        bind<&SkillEventHandler::OnExecuteSkillVitality>(this));
}

// Each pair of event and method must mirror one in Subscribe. A handler added there but not here
// would stay bound to a destroyed object.
void SkillEventHandler::Unsubscribe() {
    Events::Unsubscribe<eEventType::EXECUTE_SKILL_CHARISMA>(
        bind<&SkillEventHandler::OnExecuteSkillCharisma>(this));
    Events::Unsubscribe<eEventType::EXECUTE_SKILL_WEAPON_DAMAGE>(
        bind<&SkillEventHandler::OnExecuteSkillDamage>(this));
    Events::Unsubscribe<eEventType::EXECUTE_SKILL_DEFENSE>(
        bind<&SkillEventHandler::OnExecuteSkillDefense>(this));
    Events::Unsubscribe<eEventType::EXECUTE_SKILL_DEXTERITY>(
        bind<&SkillEventHandler::OnExecuteSkillDexterity>(this));
    Events::Unsubscribe<eEventType::EXECUTE_SKILL_LUCK>(bind<&SkillEventHandler::OnExecuteSkillLuck>(this));
    Events::Unsubscribe<eEventType::EXECUTE_SKILL_STRENGTH>(
        bind<&SkillEventHandler::OnExecuteSkillStrength>(this));
    Events::Unsubscribe<eEventType::EXECUTE_SKILL_VITALITY>(
        bind<&SkillEventHandler::OnExecuteSkillVitality>(this));
}

void SkillEventHandler::OnExecuteSkillVitality(short, Skill*) {
    // The slot can be empty, so the HUD is fetched at each event instead of being kept; with no
    // HUD the event passes without a redraw.
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateHealthUI();
}

void SkillEventHandler::OnExecuteSkillStrength(short, Skill*) {
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateBaseDamageUI();
}

// Luck, dexterity and charisma are subscribed like the others, but they have nothing to redraw
// here.
void SkillEventHandler::OnExecuteSkillLuck(short, Skill*) {}

void SkillEventHandler::OnExecuteSkillDexterity(short, Skill*) {}

void SkillEventHandler::OnExecuteSkillDefense(short, Skill*) {
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateArmorAndDefenseUI();
}

void SkillEventHandler::OnExecuteSkillDamage(short, Skill*) {
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateBaseDamageUI();
}

void SkillEventHandler::OnExecuteSkillCharisma(short, Skill*) {}

} // namespace morvane
