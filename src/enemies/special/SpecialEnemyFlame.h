#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Flaming special enemy (106).
class SpecialEnemyFlame : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
