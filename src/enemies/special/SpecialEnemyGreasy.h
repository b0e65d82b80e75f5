#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Greasy special enemy (122).
class SpecialEnemyGreasy : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
