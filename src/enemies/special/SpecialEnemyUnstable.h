#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Unstable special enemy (118).
class SpecialEnemyUnstable : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
