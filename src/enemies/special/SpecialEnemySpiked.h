#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Spiked special enemy (101).
class SpecialEnemySpiked : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
