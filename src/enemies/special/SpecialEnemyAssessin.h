#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The Assassin special enemy (115): when ready in the bottom row it doubles its damage once
// and strikes the hero's health for twice its damage, past the armour. As the race's mortal
// enemy it walks down one row a turn until it gets there.
class SpecialEnemyAssessin : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;

    // Its damage has been doubled; not saved, so a continued run may double it again.
    bool isAlreadyBuffed = false;

private:
    static platform::Co CoSpecialAction(std::shared_ptr<EnemyBlock> self);
    // Ends the action, complete.
    void Act();
    bool IsBottomRow() const;
    void IncreaseDamageIfBottomRow(BlockBehaviour& view);
    void Attack2XDamage(int dmg);
};

} // namespace morvane
