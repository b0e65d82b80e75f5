#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Thief special enemy (112).
class SpecialEnemyThief : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
