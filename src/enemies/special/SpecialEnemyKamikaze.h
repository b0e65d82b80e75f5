#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Kamikaze special enemy (109).
class SpecialEnemyKamikaze : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
