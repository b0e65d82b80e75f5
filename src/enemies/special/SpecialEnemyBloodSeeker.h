#pragma once
#include <vector>

#include "enemies/special/SpecialEnemyBlock.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane {

class TransformWithAnimCurve;

// The BloodSeeker special enemy (133): when ready, drinks up to two health potions of the
// board and grows by one health for each, or, with none there, strikes the hero's health by
// its own, past the armour.
class SpecialEnemyBloodSeeker : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;

    void SpecialAction() override;
    // Only ends the action: the routine that calls it waits on and ends by itself.
    void SpecialActionComplete() override;
    // Also takes away the potions still on their way.
    void StopAction() override;

    int moverCount = 0;
    std::vector<platform::Handle<TransformWithAnimCurve>> uiPotions;

private:
    static platform::Co CoSpecialAction(std::shared_ptr<EnemyBlock> self);
    void DrinkPotions(const std::vector<BlockBehaviour*>& potions);
    void OnPotionArrived();
    void StrikeWithHealth();
    platform::Vector3 CanvasTarget() const;
};

} // namespace morvane
