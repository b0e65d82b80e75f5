#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Poisonous special enemy (108).
class SpecialEnemyPoisonous : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
