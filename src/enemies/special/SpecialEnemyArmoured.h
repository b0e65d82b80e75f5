#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Armoured special enemy (126).
class SpecialEnemyArmoured : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
