#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Vampire special enemy (119).
class SpecialEnemyVampire : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    // When hurt, heals by its own damage, past its maximum; `val` is not used. The combined
    // attack calls it when its hit took health.
    void Heal(int val) override;
};

} // namespace morvane
