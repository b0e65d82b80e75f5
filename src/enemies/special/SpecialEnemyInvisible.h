#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Invisible special enemy (104).
class SpecialEnemyInvisible : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
