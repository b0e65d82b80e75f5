#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Devourer special enemy (127): counts down every special turn and at 0 eats one upgrade
// of the hero's equipped items, then counts from 5 again.
class SpecialEnemyDevourer : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;

private:
    void DevourUpgrade();
};

} // namespace morvane
