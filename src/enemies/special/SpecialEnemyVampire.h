#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Vampire special enemy (119).
class SpecialEnemyVampire : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
