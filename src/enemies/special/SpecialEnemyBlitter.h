#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Blitter special enemy (136).
class SpecialEnemyBlitter : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
