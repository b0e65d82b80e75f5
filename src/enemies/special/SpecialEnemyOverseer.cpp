/*
 * Draws one sword at random and has the board turn its block into a skull; an empty list returns
 * early, as there would be no valid index.
 */
#include "enemies/special/SpecialEnemyOverseer.h"

#include "board/Block.h"
#include "board/Board.h"
#include "platform/Random.h"

namespace morvane {

void SpecialEnemyOverseer::ChangeSwordToEnemy() {
    Board& board = Board::Instance();
    const auto swords = board.GetAllSwordBlocks();
    if (swords.empty())
        return;
    const auto& sword = swords[size_t(platform::Random::Range(0, int(swords.size())))];
    board.ChangeToRegularEnemyBlock(sword->GetBehaviour());
}

} // namespace morvane
