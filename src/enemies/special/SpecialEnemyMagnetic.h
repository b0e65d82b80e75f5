#pragma once
#include <vector>

#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Magnetic special enemy (124): when ready, pulls shields from elsewhere on the board, and
// swords when the shields run short, into the cells around it that hold neither.
class SpecialEnemyMagnetic : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override { StandardSpecialAction(); }

    std::vector<BlockBehaviour*> GetSurroundingAllBlocks() const;
    // The free cells: neighbours that are no shield, no sword and no special enemy.
    std::vector<BlockBehaviour*> GetSurroundingBlocksWithoutShieldAndSword() const;
    // Up to `count` shields from beyond its neighbours in random order, then swords likewise.
    std::vector<BlockBehaviour*> GetNonSurroundingBlocks(int count) const;
    static void MoveBlocksToSurround(const std::vector<BlockBehaviour*>& blocks,
                                     const std::vector<BlockBehaviour*>& surroundBlocks);

protected:
    void ActReady() override;
};

} // namespace morvane
