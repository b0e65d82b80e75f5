#pragma once
#include <memory>
#include <vector>

#include "board/Buff.h"
#include "board/Debuff.h"
#include "foundation/core/EnumTypes.h"
#include "platform/Handle.h"

namespace morvane {

class BezierUIObjectMover;

// The arrival report of one mover. A mover made from a block carries the block's own buff and
// debuff records, so the handler sees the boosts the block held.
struct MoverParam {
    MoverParam();
    virtual ~MoverParam() = default;
    eMoverType moverType;
    std::vector<std::shared_ptr<Buff>> buffs;
    std::vector<std::shared_ptr<Debuff>> debuffs;

    bool HasBuff(eBuff type) const {
        for (const auto& b : buffs)
            if (b && b->BuffType() == type)
                return true;
        return false;
    }
};

struct ManaPotionMoverParam : MoverParam {
    // Set only when the potion found no skill slot: the handler destroys it.
    platform::Handle<BezierUIObjectMover> mover;
    int slotIdx = -1;
};

} // namespace morvane
