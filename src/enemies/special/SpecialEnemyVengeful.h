#pragma once
#include "enemies/EnemyServices.h"
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Vengeful special enemy (120): grows stronger as other enemies fall.
class SpecialEnemyVengeful : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void BuffDamage(int buffDamage) {
        IncreaseDamage(buffDamage);
        View().UpdateStats();
        CreateFxAt(OwnBlock(), "PowerUp");
    }
};

} // namespace morvane
