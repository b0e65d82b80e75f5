#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Golden special enemy (102).
class SpecialEnemyGolden : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
