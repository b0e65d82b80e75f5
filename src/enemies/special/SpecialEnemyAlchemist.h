#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Alchemist special enemy (117): when ready, turns two different blocks of the board into
// blocks of random kinds; never itself, another special enemy or a trophy.
class SpecialEnemyAlchemist : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override { StandardSpecialAction(); }

protected:
    void ActReady() override { Change2Blocks(); }

private:
    void Change2Blocks();
};

} // namespace morvane
