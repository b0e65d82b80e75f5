#pragma once
#include <vector>

#include "enemies/special/SpecialEnemyBlock.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane {

class TransformWithAnimCurve;

// The Thief special enemy (112): when ready, steals two coins of the board, or, with none
// there, up to two gold from the hero.
class SpecialEnemyThief : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;
    // Also takes away the flyers still on their way from board coins.
    void StopAction() override;

    int moverCount = 0;
    std::vector<platform::Handle<TransformWithAnimCurve>> uiCoins;

private:
    static platform::Co CoSpecialAction(std::shared_ptr<EnemyBlock> self);
    platform::Co CreateUICoinFromInventory();
    void StealCoins(const std::vector<BlockBehaviour*>& coins);
    void OnGoldArrived();
    platform::Vector3 CanvasTarget() const;
};

} // namespace morvane
