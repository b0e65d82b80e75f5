#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The BloodSeeker special enemy (133).
class SpecialEnemyBloodSeeker : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
