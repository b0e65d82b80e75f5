#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Corrosive special enemy (111).
class SpecialEnemyCorrosive : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
