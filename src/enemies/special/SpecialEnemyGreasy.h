#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Greasy special enemy (122): when ready, every regular skull not standing on an enemy
// or on the bottom row sinks one row, changing places with the block below it.
class SpecialEnemyGreasy : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override { StandardSpecialAction(); }

    static void MoveDownRegularEnemies();

protected:
    void ActReady() override { MoveDownRegularEnemies(); }
};

} // namespace morvane
