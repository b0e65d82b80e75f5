#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Unfortunate special enemy (134).
class SpecialEnemyUnfortunate : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
};

} // namespace morvane
