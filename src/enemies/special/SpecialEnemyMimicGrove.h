#pragma once
#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The MimicGrove special enemy (135): when ready, replaces the first regular skull that is not
// yet one of its clones by a harmless clone (damage 0, no armour, health 1). It acts without
// waiting for the board to settle.
class SpecialEnemyMimicGrove : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;

    static void CreateCloneBlock();

private:
    static platform::Co CoClone(std::shared_ptr<EnemyBlock> self);
};

} // namespace morvane
