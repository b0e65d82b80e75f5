#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Mage special enemy (114).
class SpecialEnemyMage : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
