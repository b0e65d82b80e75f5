#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The MimicGrove special enemy (135).
class SpecialEnemyMimicGrove : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
