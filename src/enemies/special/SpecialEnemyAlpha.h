#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Alpha special enemy (123).
class SpecialEnemyAlpha : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
