#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Alchemist special enemy (117).
class SpecialEnemyAlchemist : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
