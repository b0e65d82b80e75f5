#pragma once
#include "enemies/special/SpecialEnemyBlock.h"
#include "platform/Handle.h"

namespace morvane {

class UISkull;

// The Brute special enemy (125): when ready, throws a random regular skull of the board at the
// hero for the skull's health.
class SpecialEnemyBrute : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;

    // The skull of the current throw while it flies.
    platform::Handle<UISkull> skullFlyer;

private:
    static platform::Co ThowRegularEnemy(std::shared_ptr<EnemyBlock> self);
    // False when the board has no regular skull to throw.
    bool Throw();
    static platform::Co CoWaitForBoard(std::shared_ptr<EnemyBlock> self);
};

} // namespace morvane
