#pragma once
#include <memory>

#include "foundation/core/EnumTypes.h"
#include "foundation/records/EffectInfo.h"

namespace morvane {

class BlockBehaviour;

// A buff on a resource block, built on its saved record (shared, not copied). The buff keeps
// its own duration and stack; the player turn's upkeep counts the duration down and writes the
// stack back into the record.
class Buff {
public:
    explicit Buff(std::shared_ptr<BuffInfo> info)
        : info(info ? std::move(info) : std::make_shared<BuffInfo>()), Duration(this->info->duration),
          Stack(this->info->stack) {}
    virtual ~Buff() = default;

    // Shows the boosted picture; the base does nothing.
    virtual void ApplyEffect(BlockBehaviour& target) { (void)target; }

    eBuff BuffType() const { return info->buffType; }
    void UpdateDuration(int duration) { info->duration = duration; }
    void UpdateStack(int stack) { info->stack = stack; }

    std::shared_ptr<BuffInfo> info;
    int Duration = 0;
    int Stack = 1;
};

// Each boosted resource counts twice when collected; the buff itself only shows the picture.
class BuffBoostGold : public Buff {
public:
    using Buff::Buff;
    void ApplyEffect(BlockBehaviour& target) override;
};

class BuffBoostShield : public Buff {
public:
    using Buff::Buff;
    void ApplyEffect(BlockBehaviour& target) override;
};

class BuffBoostPotion : public Buff {
public:
    using Buff::Buff;
    void ApplyEffect(BlockBehaviour& target) override;
};

// By the sword's weapon type: sword, magic sword or arrow; another type keeps its picture.
class BuffBoostWeapon : public Buff {
public:
    using Buff::Buff;
    void ApplyEffect(BlockBehaviour& target) override;
};

} // namespace morvane
