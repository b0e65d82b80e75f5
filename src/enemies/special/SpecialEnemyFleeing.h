#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Fleeing special enemy (130): when ready, climbs one row, changing places with the block
// above it; with nothing above it leaves the board, and a new block takes its cell.
class SpecialEnemyFleeing : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override { StandardSpecialAction(); }

    void MoveBlockUp();

protected:
    void ActReady() override { MoveBlockUp(); }
};

} // namespace morvane
