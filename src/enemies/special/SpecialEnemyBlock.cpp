#include "enemies/special/SpecialEnemyBlock.h"

#include "board/Board.h"

namespace morvane {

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
