/*
 * Does its healing before the only suspension, so the hero's health and the display are already
 * updated when the frame's wait begins. The wait happens even without a heal.
 */
#include "hero/upgrades/RegenerateHealthCommand.h"

#include "hero/Character.h"

namespace morvane {

platform::Co RegenerateHealthCommand::ExecuteCoroutine(std::function<void(int)> updateUI) {
    const int amount = character->GetRecoverHealthEachTurn();
    if (amount > 0 && character->GetHealth() < character->GetMaxHealth()) {
        character->IncreaseHealth(amount);
        if (updateUI)
            updateUI(amount);
    }
    co_await platform::nextFrame();
}

} // namespace morvane
