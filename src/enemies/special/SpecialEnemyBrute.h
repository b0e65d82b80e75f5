#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Brute special enemy (125).
class SpecialEnemyBrute : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
