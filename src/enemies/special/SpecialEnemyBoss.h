#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Boss special enemy (100).
class SpecialEnemyBoss : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
