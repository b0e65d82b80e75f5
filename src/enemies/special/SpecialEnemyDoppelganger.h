#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Doppelganger special enemy (116): wears the hero's armour, ready or not.
class SpecialEnemyDoppelganger : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;
    void ClonePlayerArmor();
};

} // namespace morvane
