#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Trampling special enemy (121): when ready, breaks two different swords or shields; a
// block already broken breaks one stack further.
class SpecialEnemyTrampling : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;

    static void BrokenSwordOrShield();

private:
    static platform::Co CoTrample(std::shared_ptr<EnemyBlock> self);
};

} // namespace morvane
