#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Acidic special enemy (105): when ready, spoils one health potion of the board.
class SpecialEnemyAcidic : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override { StandardSpecialAction(); }

protected:
    void ActReady() override { ChangeHealthPotionToAcidic(); }

private:
    void ChangeHealthPotionToAcidic();
};

} // namespace morvane
