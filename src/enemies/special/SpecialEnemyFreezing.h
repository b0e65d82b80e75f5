#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Freeze special enemy (107): when ready, thaws every frozen block and freezes two other
// blocks drawn from all but the special enemies.
class SpecialEnemyFreezing : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override { StandardSpecialAction(); }

    static void FreezeBlocks();

protected:
    void ActReady() override { FreezeBlocks(); }
};

} // namespace morvane
