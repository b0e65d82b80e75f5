#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Trampling special enemy (121).
class SpecialEnemyTrampling : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
