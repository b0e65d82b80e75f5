/*
 * Keeps the process-wide slots through which the game loop reaches the display, popups, tutorials,
 * prompts and combat texts, and gives the combat texts their default behaviour. The defaults turn
 * a would-be flying text straight into a health event, which the game screen's handlers apply to
 * the hero.
 */
#include "game/GameLoopServices.h"

#include <algorithm>

#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/EventParams.h"

namespace morvane {
namespace {

bool RunOver() {
    return GameManager::Instance().isGameOver;
}

// Sends nothing once the run is over. The floor applies to the amount sent, so a damage of 0 still
// costs 1 health and a damage of 7 stays 7.
void SendDamage(int damage, GameLogType cause) {
    if (RunOver())
        return;
    Events::Send<eEventType::DECREASE_PLAYER_HEALTH>(
        DecreasePlayerHealthParam(EventId(eEventType::DECREASE_PLAYER_HEALTH), std::max(1, damage), cause));
}

} // namespace

void IMoveCombatTexts::ShowSpecialSpikyText(const platform::Vector3&, int damage) {
    SendDamage(damage, GameLogType::DAMAGE_FROM_SPIKED);
}

void IMoveCombatTexts::ShowFlamingDamageText(const platform::Vector3&, int damage) {
    SendDamage(damage, GameLogType::DAMAGE_FROM_FIRE_BLOCK);
}

void IMoveCombatTexts::ShowLifeLeechText(int health) {
    if (!RunOver())
        Events::Send<eEventType::INCREASE_PLAYER_HEALTH>(health);
}

// Uses UPDATE_HEALTH where the life leech uses INCREASE_PLAYER_HEALTH, because the handler of
// UPDATE_HEALTH leaves out the text at full health.
void IMoveCombatTexts::ShowBerserkText(const platform::Vector3&, int health) {
    if (!RunOver())
        Events::Send<eEventType::UPDATE_HEALTH>(health);
}

Slot<IMoveCombatTexts>& GameLoopServices::Texts() {
    static Slot<IMoveCombatTexts> slot;
    return slot;
}

IMoveCombatTexts& GameLoopServices::TextsOrImmediate() {
    // Holds no state, so one shared object can stand in whenever the slot is empty.
    static IMoveCombatTexts immediate;
    IMoveCombatTexts* installed = Texts().Get();
    return installed ? *installed : immediate;
}

Slot<IGameScreenHud>& GameLoopServices::Hud() {
    static Slot<IGameScreenHud> slot;
    return slot;
}

Slot<IGamePopups>& GameLoopServices::Popups() {
    static Slot<IGamePopups> slot;
    return slot;
}

Slot<IGameTutorials>& GameLoopServices::Tutorials() {
    static Slot<IGameTutorials> slot;
    return slot;
}

Slot<IGamePrompts>& GameLoopServices::Prompts() {
    static Slot<IGamePrompts> slot;
    return slot;
}

} // namespace morvane
