/*
 * Moves a waiting Fleeing enemy onto row 0 of the board in a random column, then empties the
 * waiting slot and restarts the countdown to the next special enemy.
 */
#include "game/GameMain.h"

#include "board/Board.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/game/GameManager.h"
#include "platform/Random.h"

namespace morvane {

void GameMain::BringInWaitingFleeing() {
    GameManager& game = GameManager::Instance();
    DungeonInfo* run = game.GetDungeonInfo();
    if (!run || !run->waitingSpecialEnemyInfo || run->waitingSpecialEnemyInfo->id != int(eEnemyType::Fleeing))
        return;
    const int col = platform::Random::Range(0, 6);
    EnemyBlockInfo& record = *run->waitingSpecialEnemyInfo;
    record.row = 0;
    record.col = col;
    Board& board = Board::Instance();
    board.RemoveBlock(0, col);
    board.CreateSpecialEnemy(record);
    // record refers to the waiting info itself, so the slot is cleared only after its last use.
    SpecialEnemyManager::Instance().ClearWaitingSpecialEnemy();
    run->specialEnemyAppearenceCountDown =
        int(game.GetNextSpecialEnemyAppearanceTurn(run->specialEnemyAppearence));
}

} // namespace morvane
