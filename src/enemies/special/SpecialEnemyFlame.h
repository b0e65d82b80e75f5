#pragma once
#include <vector>

#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Flaming special enemy (106): when ready, sets the blocks around it on fire; a block
// already burning burns one stack harder.
class SpecialEnemyFlame : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;

    // Its neighbours that can burn: neither special enemies (rare kinds included) nor trophies.
    static std::vector<BlockBehaviour*> GetSurroundingBlocks(int row, int col);

private:
    static platform::Co CoFlame(std::shared_ptr<EnemyBlock> self);
};

} // namespace morvane
