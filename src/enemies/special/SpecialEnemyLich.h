#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Lich special enemy (131).
class SpecialEnemyLich : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
