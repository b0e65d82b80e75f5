#pragma once
#include <utility>
#include <vector>

#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Kamikaze special enemy (109): counts down every special turn and at 0 explodes for half
// the hero's health, taking the blocks around it (trophies excepted) without reward.
class SpecialEnemyKamikaze : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;

private:
    std::vector<std::pair<int, int>> SurroundBlocks() const;
};

} // namespace morvane
