#include "enemies/special/SpecialEnemyGreasy.h"

#include "board/Board.h"
#include "foundation/core/BlockEnums.h"

namespace morvane {

// Listed before any move and tested against the board as the earlier swaps left it, so a
// column of skulls sinks together.
void SpecialEnemyGreasy::MoveDownRegularEnemies() {
    Board& board = Board::Instance();
    for (BlockBehaviour* skull : board.GetAllRegularEnemyBlockBehaviours()) {
        if (skull->Row() == 0)
            continue;
        BlockBehaviour* below = board.GetBlockBehaviour(skull->Row() - 1, skull->Col());
        if (!below || below->BlockType() == eBlockType::enemy)
            continue;
        board.Swap(*skull, *below);
    }
}

} // namespace morvane
