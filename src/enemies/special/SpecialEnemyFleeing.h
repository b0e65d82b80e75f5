#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Fleeing special enemy (130).
class SpecialEnemyFleeing : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
