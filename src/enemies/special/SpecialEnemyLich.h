#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

class Reliquary;

// The Lich special enemy (131): dies into a reliquary coin that brings it back.
class SpecialEnemyLich : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    // Leaves the reliquary in the Lich's cell with the Lich's generation count; the caller has
    // already taken the Lich's block out of the grid. Null when no board can take it.
    Reliquary* BecomeReliquary();
};

} // namespace morvane
