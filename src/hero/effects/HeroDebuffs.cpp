#include "hero/effects/HeroDebuffs.h"

#include "foundation/core/BlockEnums.h"
#include "hero/Character.h"

namespace morvane {
namespace {
std::shared_ptr<DebuffInfo> record(eDebuff type, int damage, int duration) {
    auto info = std::make_shared<DebuffInfo>(type, damage, duration);
    info->stack = 1;
    return info;
}
} // namespace

PoisonDebuff::PoisonDebuff() : Debuff(record(eDebuff::Poison, kDamage, INT_MAX)) {}
FractureDebuff::FractureDebuff() : Debuff(record(eDebuff::Fracture, 0, INT_MAX)) {}
UnfortunateDebuff::UnfortunateDebuff() : Debuff(record(eDebuff::Unfortunate, 0, INT_MAX)) {}
WeakDebuff::WeakDebuff() : Debuff(record(eDebuff::Weak, 0, 0)) {}

void PoisonDebuff::Execute(Character& target) {
    // Wraps like the stored 32-bit figures instead of overflowing on a damaged save.
    const int damage = int(static_cast<unsigned>(info->damage) * static_cast<unsigned>(Stack));
    target.DecreaseHealthFromPoison(damage);
}

std::shared_ptr<Debuff> RestoreHeroDebuff(const std::shared_ptr<DebuffInfo>& info) {
    if (!info)
        return nullptr;
    switch (info->debuffType) {
    case eDebuff::Poison:
        return std::make_shared<PoisonDebuff>(info);
    case eDebuff::Fracture:
        return std::make_shared<FractureDebuff>(info);
    case eDebuff::Unfortunate:
        return std::make_shared<UnfortunateDebuff>(info);
    default:
        // A Weak belongs to the Freezing that gives it, which the board brings back itself.
        return nullptr;
    }
}

} // namespace morvane
