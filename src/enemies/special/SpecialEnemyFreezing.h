#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Freeze special enemy (107).
class SpecialEnemyFreezing : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
