#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

class BlockBehaviour;

// The Lich special enemy (131): dies into a reliquary coin that brings it back.
class SpecialEnemyLich : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    // Leaves the reliquary in the Lich's cell, counting the Lich's generations; the caller has
    // already taken the Lich's block out of the grid. Answers the reliquary's block, or null
    // when no reliquary can be placed.
    BlockBehaviour* BecomeReliquary();
};

} // namespace morvane
