#pragma once
#include <string>

#include "enemies/EnemyBlock.h"

namespace morvane {

class BlockBehaviour;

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

protected:
    // The block object in this enemy's cell while it is this enemy's; null otherwise.
    BlockBehaviour* OwnBlock() const;
    // The kind's visual effect at the block's place (nothing without a block).
    static void CreateFxAt(BlockBehaviour* block, const std::string& templateName);
};

} // namespace morvane
