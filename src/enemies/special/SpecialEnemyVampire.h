#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Vampire special enemy (119): drinks from its own damage.
class SpecialEnemyVampire : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    // Only against the hero whose race names it: grows by its damage past its maximum.
    void SpecialAction() override;
    // When hurt, heals by its own damage, past its maximum; `val` is not used. The combined
    // attack calls it when its hit took health.
    void Heal(int val) override;

private:
    static platform::Co CoDrink(std::shared_ptr<EnemyBlock> self);
};

} // namespace morvane
