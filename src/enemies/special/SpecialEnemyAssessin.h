#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Assassin special enemy (115).
class SpecialEnemyAssessin : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
