/*
 * Counts down and, at 0, sends the hero's damage as an event before leaving the board together
 * with the surrounding cells; while the count runs, or without a block, it just completes.
 */
#include "enemies/special/SpecialEnemyKamikaze.h"

#include <algorithm>

#include "board/Board.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/records/EventParams.h"
#include "hero/Character.h"

namespace morvane {

void SpecialEnemyKamikaze::SpecialAction() {
    if (CountDown(true) > 0 || !OwnBlock()) {
        SetSpecialEnemyState(eSpecialEnemyState::complete);
        return;
    }
    const auto hero = Character::Current();
    // Half is rounded down but never below 1: health 7 gives 3.5 and so 3, health 1 gives 0.5 and
    // is raised to 1.
    const int damage = std::max(1, static_cast<int>((hero ? hero->GetHealth() : 0) * 0.5));
    DecreasePlayerHealthParam param(static_cast<short>(eEventType::DECREASE_PLAYER_HEALTH), damage,
                                    GameLogType::DAMAGE_FROM_KAMIKAZE);
    Events::Send<eEventType::DECREASE_PLAYER_HEALTH>(param);
    LeaveBoard(SurroundBlocks());
}

std::vector<std::pair<int, int>> SpecialEnemyKamikaze::SurroundBlocks() const {
    // All eight neighbours, sides before corners; in the corner cell (0, 0) only (0, 1), (1, 0)
    // and (1, 1) are on the board.
    static constexpr int offsets[8][2] = {{0, -1},  {0, 1},  {-1, 0}, {1, 0},
                                          {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    Board& board = Board::Instance();
    std::vector<std::pair<int, int>> cells;
    for (const auto& d : offsets) {
        const int row = Row() + d[0], col = Col() + d[1];
        if (!board.IsValidPosition(row, col))
            continue;
        BlockBehaviour* view = board.GetBlockBehaviour(row, col);
        if (view && view->BlockType() != eBlockType::trophy)
            cells.emplace_back(row, col);
    }
    return cells;
}

} // namespace morvane
