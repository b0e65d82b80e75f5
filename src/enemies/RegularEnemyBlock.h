#pragma once
#include "enemies/EnemyBlock.h"

namespace morvane {

// The plain skull.
class RegularEnemyBlock : public EnemyBlock {
public:
    using EnemyBlock::EnemyBlock;
};

} // namespace morvane
