/*
 * Steps the count and, in the same action that brings it to 0, may take a skill and leaves the
 * board, so a count of 1 leaves at once.
 */
#include "enemies/special/SpecialEnemyBlitter.h"

#include "board/Board.h"
#include "foundation/core/EnemyEnums.h"
#include "hero/skills/SkillSlotManager.h"

namespace morvane {

void SpecialEnemyBlitter::SpecialAction() {
    if (CountDown(false) > 0 || !OwnBlock()) {
        SetSpecialEnemyState(eSpecialEnemyState::complete);
        return;
    }
    if (!Board::Instance().AnySpecialBlocksOnBoard(eEnemyType::Sealer))
        SkillSlotManager::Instance().UnAssignRandomSkill();
    LeaveBoard();
}

} // namespace morvane
