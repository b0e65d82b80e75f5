#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Golden special enemy (102): counts down every special turn and at 0 leaves the board
// with its extra gold.
class SpecialEnemyGolden : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;
};

} // namespace morvane
