#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Devourer special enemy (127).
class SpecialEnemyDevourer : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
