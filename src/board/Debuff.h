#pragma once
#include <memory>

#include "foundation/core/EnumTypes.h"
#include "foundation/records/EffectInfo.h"

namespace morvane {

class BlockBehaviour;

// A status effect on a block or on the hero, built on its saved record (shared, not copied).
// The effect keeps its own stack (and, for some, duration); the turn snapshots write them back.
class Debuff {
public:
    explicit Debuff(std::shared_ptr<DebuffInfo> info)
        : info(info ? std::move(info) : std::make_shared<DebuffInfo>()), Duration(this->info->duration),
          Stack(this->info->stack) {}
    virtual ~Debuff() = default;

    // One enemy turn's effect on the block; the base (and every hero debuff) does nothing.
    virtual void ApplyEffect(BlockBehaviour& target) { (void)target; }
    virtual void ResetDuration() {}
    // Most effects count down their record's duration; one that counts its own Duration says so,
    // and only then does the turn snapshot write Duration into the record.
    virtual bool CountsOwnDuration() const { return false; }

    eDebuff DebuffType() const { return info->debuffType; }
    void UpdateDuration(int duration) { info->duration = duration; }
    void UpdateStack(int stack) { info->stack = stack; }

    std::shared_ptr<DebuffInfo> info;
    int Duration = 0;
    int Stack = 1;
};

} // namespace morvane
