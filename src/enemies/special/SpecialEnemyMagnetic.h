#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Magnetic special enemy (124).
class SpecialEnemyMagnetic : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
