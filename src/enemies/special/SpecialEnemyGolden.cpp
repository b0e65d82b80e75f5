/*
 * Ticks the countdown even when it has no block, and leaves only at 0 with one.
 */
#include "enemies/special/SpecialEnemyGolden.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane {

void SpecialEnemyGolden::SpecialAction() {
    if (CountDown(true) > 0 || !OwnBlock()) {
        SetSpecialEnemyState(eSpecialEnemyState::complete);
        return;
    }
    LeaveBoard();
}

} // namespace morvane
