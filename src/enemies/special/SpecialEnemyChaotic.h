#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Chaotic special enemy (113).
class SpecialEnemyChaotic : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
