#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Healer special enemy (103): when ready, heals the first hurt regular skull, or, with
// none hurt, gives two skulls one more damage.
class SpecialEnemyHealer : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;

private:
    static platform::Co CoHeal(std::shared_ptr<EnemyBlock> self);
    static void HealOrStrengthen();
};

} // namespace morvane
