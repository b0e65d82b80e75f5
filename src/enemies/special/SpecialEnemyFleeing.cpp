#include "enemies/special/SpecialEnemyFleeing.h"

#include "board/Board.h"
#include "foundation/core/BlockEnums.h"

namespace morvane {

void SpecialEnemyFleeing::MoveBlockUp() {
    Board& board = Board::Instance();
    BlockBehaviour* own = OwnBlock();
    if (!own) {
        SpecialActionComplete();
        return;
    }
    const int row = Row(), col = Col();
    // Above the top row only new blocks wait to fall: the Fleeing is out.
    BlockBehaviour* above = row + 1 < board.MaxRow() ? board.GetBlockBehaviour(row + 1, col) : nullptr;
    if (above) {
        board.Swap(*own, *above);
        SpecialActionComplete();
        return;
    }
    // Complete before the block goes: its removal stops this routine.
    SpecialActionComplete();
    board.RemoveBlock(row, col);
    board.CreateBlock(row, col, eBlockType::none);
}

} // namespace morvane
