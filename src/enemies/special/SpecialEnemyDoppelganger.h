#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Doppelganger special enemy (116).
class SpecialEnemyDoppelganger : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
