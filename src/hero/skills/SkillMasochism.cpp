/*
 * Turns the coins into enemies through the board, then completes at once.
 */
#include "hero/skills/SkillMasochism.h"

#include "board/Board.h"

namespace morvane {

void SkillMasochism::Execute() {
    board().ConvertAllCoinToEnemy();
    Complete();
}

} // namespace morvane
