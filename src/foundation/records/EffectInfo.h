#pragma once
#include <memory>

#include "foundation/core/EnumTypes.h"
#include "platform/JsonRecord.h"

namespace morvane {

// A buff on a block or on the hero; the live buff holds this very record.
struct BuffInfo {
    float value = 0.0f;
    int duration = 0;
    eBuff buffType{}; // None
    int stack = 1;

    BuffInfo() = default;
    BuffInfo(eBuff buffType, int duration, float value = 0.0f)
        : value(value), duration(duration), buffType(buffType) {}
    std::shared_ptr<BuffInfo> DeepCopy() const { return std::make_shared<BuffInfo>(*this); }

    template <class Io> void Members(Io& io) {
        io("value", value);
        io("duration", duration);
        io("buffType", buffType);
        io("stack", stack);
    }
};

// A debuff on a block or on the hero.
struct DebuffInfo {
    int damage = 0;
    int duration = 0;
    eDebuff debuffType{}; // None
    int stack = 1;

    DebuffInfo() = default;
    DebuffInfo(eDebuff debuffType, int damage, int duration)
        : damage(damage), duration(duration), debuffType(debuffType) {}
    DebuffInfo(eDebuff debuffType, int duration) : duration(duration), debuffType(debuffType) {}
    std::shared_ptr<DebuffInfo> DeepCopy() const { return std::make_shared<DebuffInfo>(*this); }

    template <class Io> void Members(Io& io) {
        io("damage", damage);
        io("duration", duration);
        io("debuffType", debuffType);
        io("stack", stack);
    }
};

} // namespace morvane
