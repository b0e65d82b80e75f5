#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Defiler special enemy (128).
class SpecialEnemyDefiler : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
