#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Blitter special enemy (136): counts down every special turn, ready or not, and at 0
// leaves the board, taking a skill out of its slot unless a Sealer stands on the board. Its
// count is not saved: a continued run counts from 5 again.
class SpecialEnemyBlitter : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;
};

} // namespace morvane
