#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Overseer special enemy (110).
class SpecialEnemyOverseer : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
