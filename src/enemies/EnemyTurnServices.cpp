/*
 * Holds the slots through which the display, the combat texts, the reward movers and the tutorials
 * join the enemy turn. Only the texts have a silent default.
 */
#include "enemies/EnemyTurnServices.h"

#include "foundation/game/GameManager.h"
#include "platform/Object.h"

namespace morvane {

// Calls onMoveComplete before returning, so a caller must have everything the callback uses ready
// before this call, not after it.
platform::ObjectHandle IEnemyCombatTexts::ShowBloodSeekerText(const platform::Vector3&, int,
                                                              std::function<void()> onMoveComplete) {
    if (onMoveComplete && !GameManager::Instance().isGameOver)
        onMoveComplete();
    return {};
}

Slot<IEnemyTurnHud>& EnemyTurnServices::Hud() {
    static Slot<IEnemyTurnHud> slot;
    return slot;
}

Slot<IEnemyCombatTexts>& EnemyTurnServices::Texts() {
    static Slot<IEnemyCombatTexts> slot;
    return slot;
}

IEnemyCombatTexts& EnemyTurnServices::TextsOrSilent() {
    static IEnemyCombatTexts silent;
    IEnemyCombatTexts* installed = Texts().Get();
    return installed ? *installed : silent;
}

Slot<IRewardMoverGenerator>& EnemyTurnServices::Movers() {
    static Slot<IRewardMoverGenerator> slot;
    return slot;
}

Slot<IEnemyTurnTutorials>& EnemyTurnServices::Tutorials() {
    static Slot<IEnemyTurnTutorials> slot;
    return slot;
}

} // namespace morvane
