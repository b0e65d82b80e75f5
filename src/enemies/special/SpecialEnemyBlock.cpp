/*
 * Holds the steps the special kinds share: counting down, finding their own block and leaving the
 * board. OwnBlock guards the other two, since an enemy's cell may no longer hold its block.
 * LeaveBoard removes, refills and lets the blocks fall in that order, then hands the wait to a
 * routine on the board's host, which sets the complete state.
 */
#include "enemies/special/SpecialEnemyBlock.h"

#include <algorithm>

#include "board/Board.h"
#include "board/Cell.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane {
namespace {

// Owning the enemy keeps it alive after its block has gone, so its state can still be set.
platform::Co WaitForBoardThenComplete(std::shared_ptr<EnemyBlock> self) {
    co_await Board::Instance().WaitForAllBlocksToMove();
    Board::Instance().ClearBlockList();
    self->SetSpecialEnemyState(eSpecialEnemyState::complete);
}

void RemoveWithFlash(Board& board, int row, int col) {
    board.RemoveBlock(row, col);
    if (Cell* cell = board.GetCell(row, col))
        cell->ShowFx();
}

} // namespace

int SpecialEnemyBlock::CountDown(bool kept) {
    countdown = std::max(0, countdown - 1);
    if (kept)
        BlockInfo()->countdown = countdown;
    if (BlockBehaviour* block = OwnBlock())
        block->ShowCountdown(countdown);
    return countdown;
}

void SpecialEnemyBlock::LeaveBoard(const std::vector<std::pair<int, int>>& alsoRemove) {
    Board& board = Board::Instance();
    // The block's removal ends the routine the kind keeps: the wait runs on the board's host.
    auto self = Self();
    // Checked so that another block which has taken over the cell is not removed in its place.
    if (OwnBlock())
        RemoveWithFlash(board, Row(), Col());
    for (const auto& [row, col] : alsoRemove)
        RemoveWithFlash(board, row, col);
    board.RemoveBlocks();
    board.FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
    board.MoveAllBlocks();
    platform::Component* host = board.RoutineHost();
    // With no host to run the wait, or no owner to hand over, the action completes at once instead
    // of holding up the turn.
    if (!host || !self) {
        board.ClearBlockList();
        SetSpecialEnemyState(eSpecialEnemyState::complete);
        return;
    }
    host->StartRoutine(WaitForBoardThenComplete(std::move(self)));
}

BlockBehaviour* SpecialEnemyBlock::OwnBlock() const {
    Board& board = Board::Instance();
    if (!board.HasGrid() || !board.IsValidPosition(Row(), Col()))
        return nullptr;
    BlockBehaviour* view = board.GetBlockBehaviour(Row(), Col());
    return view && view->GetBlock() == this ? view : nullptr;
}

void SpecialEnemyBlock::CreateFxAt(BlockBehaviour* block, const std::string& templateName) {
    if (block)
        block->CreateFx(templateName, block->transform().position());
}

} // namespace morvane
