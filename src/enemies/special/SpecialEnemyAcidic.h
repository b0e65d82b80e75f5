#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Acidic special enemy (105).
class SpecialEnemyAcidic : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
