#pragma once
#include <vector>

#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Alpha special enemy (123): when ready, pulls up to two regular skulls from elsewhere on
// the board into the free places around it.
class SpecialEnemyAlpha : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override { StandardSpecialAction(); }

protected:
    void ActReady() override;

private:
    // The blocks around it, special enemies left out.
    std::vector<BlockBehaviour*> GetSurroundingBlocks() const;
    // Up to two regular skulls not among the neighbours, in a random order.
    static std::vector<BlockBehaviour*>
    GetNonSurroundingEnemyBlocks(const std::vector<BlockBehaviour*>& neighbours);
    static void MoveEnemyBlocksToSurround(const std::vector<BlockBehaviour*>& movers,
                                          const std::vector<BlockBehaviour*>& freePlaces);
};

} // namespace morvane
