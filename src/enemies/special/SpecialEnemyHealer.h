#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Healer special enemy (103).
class SpecialEnemyHealer : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
