#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Blitter special enemy (136): counts down every special turn, ready or not, and at 0
// leaves the board, taking a skill out of its slot unless a Sealer stands on the board. The
// action leaves the record's count alone; the player turn's upkeep writes it back.
class SpecialEnemyBlitter : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;
};

} // namespace morvane
