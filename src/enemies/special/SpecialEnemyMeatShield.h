#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The MeatShield special enemy (129).
class SpecialEnemyMeatShield : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
