#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Unstable special enemy (118): counts down every special turn and at 0 lays the whole
// board anew, itself included; no other special enemy acts after it in that turn.
class SpecialEnemyUnstable : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;
    void RemoveAllNextSpecialEnemies();
};

} // namespace morvane
