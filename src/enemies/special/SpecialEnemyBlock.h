#pragma once
#include "enemies/EnemyBlock.h"

namespace morvane {

// Base of the special kinds. Until a kind has an action of its own it finishes its turn at
// once, so the special turn never waits on it.
class SpecialEnemyBlock : public EnemyBlock {
public:
    using EnemyBlock::EnemyBlock;

    void SpecialAction() override { SpecialActionComplete(); }
    void SpecialActionComplete() override {
        EnemyBlock::SpecialActionComplete();
        FinishSpecialAction();
    }
};

} // namespace morvane
