#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Chaotic special enemy (113): when ready, trades places with a random block of the board
// and destroys it; never a special enemy, and against the race it hunts never a skull.
class SpecialEnemyChaotic : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;

private:
    static platform::Co CoSpecialAction(std::shared_ptr<EnemyBlock> self);
    // False, doing nothing, when there is no block to jump to.
    bool Jump();
};

} // namespace morvane
