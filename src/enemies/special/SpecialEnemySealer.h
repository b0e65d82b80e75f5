#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Sealer special enemy (132): its death frees the skill slots it sealed.
class SpecialEnemySealer : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

protected:
    void OnDie() override;
};

} // namespace morvane
