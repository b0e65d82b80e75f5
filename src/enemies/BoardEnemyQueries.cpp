/*
 * Answers questions about the enemies and blocks on the board, and makes two kinds of change to
 * it, through the Board singleton. Several queries check for a grid first and give false or zero
 * without one. Counting dark gift candidates and changing one both rely on the same candidate
 * list, built anew on each call, so an index below the count selects the block to change.
 */
#include "enemies/BoardEnemyQueries.h"

#include <algorithm>

#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "enemies/EnemyBlock.h"
#include "foundation/core/BlockEnums.h"

namespace morvane {
namespace {

// The coins, shields, swords and potions outside the traced path, in board order.
std::vector<BlockBehaviour*> darkGiftCandidates() {
    Board& board = Board::Instance();
    std::vector<BlockBehaviour*> out;
    const auto& traced = board.GetList();
    for (const auto& block :
         board.GetAllBlocks({eBlockType::coin, eBlockType::shield, eBlockType::sword, eBlockType::potion})) {
        BlockBehaviour* view = block ? block->GetBehaviour() : nullptr;
        // Empty entries and blocks without a behaviour are dropped, so callers can use the
        // returned pointers without a null test.
        if (!view)
            continue;
        if (std::any_of(traced.begin(), traced.end(), [view](const BlockRef& r) { return r.get() == view; }))
            continue;
        out.push_back(view);
    }
    return out;
}

} // namespace

bool BoardEnemyQueries::AnySpecialBlocksOnBoard(eEnemyType type) const {
    return Board::Instance().HasGrid() && Board::Instance().AnySpecialBlocksOnBoard(type);
}

bool BoardEnemyQueries::AnyMimicGroveCloneOnBoard() const {
    if (!Board::Instance().HasGrid())
        return false;
    // Null enemies and those without block info are passed over, and the first clone found ends
    // the search.
    for (const auto& enemy : Board::Instance().GetAllRegularEnemyBlocks())
        if (auto info = enemy ? enemy->GetBlockInfo() : nullptr; info && info->isMimicGroveClone)
            return true;
    return false;
}

std::vector<EnemyBlock*> BoardEnemyQueries::GetAllEnemyBlocks() const {
    std::vector<EnemyBlock*> out;
    auto enemies = Board::Instance().GetAllEnemyBlocks();
    if (!enemies)
        return out;
    for (const auto& enemy : *enemies)
        if (auto* ours = dynamic_cast<EnemyBlock*>(enemy.get()))
            out.push_back(ours);
    return out;
}

bool BoardEnemyQueries::AnyBlockMoving() const {
    return Board::Instance().HasGrid() && Board::Instance().IsAnyGridBlockMoving();
}

int BoardEnemyQueries::MoverCount() const {
    return Board::MoverCount();
}

void BoardEnemyQueries::ClearBlockList() {
    Board::Instance().ClearBlockList();
}

int BoardEnemyQueries::CountDarkGiftCandidates() const {
    return Board::Instance().HasGrid() ? static_cast<int>(darkGiftCandidates().size()) : 0;
}

void BoardEnemyQueries::ChangeToDarkGift(int candidateIndex) {
    // The list is rebuilt here, so an index from an earlier count fits only while the board and
    // the traced path are unchanged. With three candidates, indexes 0 to 2 are accepted and others
    // do nothing.
    std::vector<BlockBehaviour*> candidates = darkGiftCandidates();
    if (candidateIndex < 0 || candidateIndex >= static_cast<int>(candidates.size()))
        return;
    candidates[static_cast<size_t>(candidateIndex)]->ChangeToDarkGift();
}

} // namespace morvane
