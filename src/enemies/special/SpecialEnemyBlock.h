#pragma once
#include <string>
#include <utility>
#include <vector>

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
    // One step of a counting kind: the count falls by one, not below 0, and its text shows
    // it. `kept` writes it into the record as well, so that a save holds the live count.
    int CountDown(bool kept);
    // The kind leaves the board: its block and the cells `alsoRemove` names go without reward,
    // the board refills and falls, and once no block moves the action is complete.
    void LeaveBoard(const std::vector<std::pair<int, int>>& alsoRemove = {});
    // The block object in this enemy's cell while it is this enemy's; null otherwise.
    BlockBehaviour* OwnBlock() const;
    // The kind's visual effect at the block's place (nothing without a block).
    static void CreateFxAt(BlockBehaviour* block, const std::string& templateName);
};

} // namespace morvane
