#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Overseer special enemy (110): when ready, turns a drawn sword of the board into a
// regular skull with this turn's statistics.
class SpecialEnemyOverseer : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override { StandardSpecialAction(); }

    static void ChangeSwordToEnemy();

protected:
    void ActReady() override { ChangeSwordToEnemy(); }
};

} // namespace morvane
