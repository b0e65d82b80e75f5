#include "enemies/special/SpecialEnemyBlitter.h"

#include "enemies/EnemyServices.h"

#include <algorithm>

#include "board/Board.h"
#include "board/Cell.h"
#include "hero/skills/SkillSlotManager.h"

namespace morvane {

void SpecialEnemyBlitter::SpecialAction() {
    countdown = std::max(0, countdown - 1);
    BlockBehaviour* block = OwnBlock();
    if (block)
        block->ShowCountdown(countdown);
    if (countdown > 0 || !block) {
        SetSpecialEnemyState(eSpecialEnemyState::complete);
        return;
    }
    LeaveBoard();
}

void SpecialEnemyBlitter::LeaveBoard() {
    Board& board = Board::Instance();
    if (!board.AnySpecialBlocksOnBoard(eEnemyType::Sealer))
        SkillSlotManager::Instance().UnAssignRandomSkill();
    auto self = Self();
    const int row = Row(), col = Col();
    board.RemoveBlock(row, col);
    if (Cell* cell = board.GetCell(row, col))
        cell->ShowFx();
    board.RemoveBlocks();
    board.FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
    board.MoveAllBlocks();
    // Its block is gone, and with it the routine it keeps; the wait runs on the board's host.
    platform::Component* host = board.RoutineHost();
    if (!host || !self) {
        board.ClearBlockList();
        SetSpecialEnemyState(eSpecialEnemyState::complete);
        return;
    }
    host->StartRoutine(CoWaitForBoard(std::move(self)));
}

platform::Co SpecialEnemyBlitter::CoWaitForBoard(std::shared_ptr<EnemyBlock> self) {
    co_await Board::Instance().WaitForAllBlocksToMove();
    Board::Instance().ClearBlockList();
    self->SetSpecialEnemyState(eSpecialEnemyState::complete);
}

} // namespace morvane
