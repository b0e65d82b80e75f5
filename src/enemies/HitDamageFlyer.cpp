/*
 * Flies the damage number over one or two legs and reports each arrival through a callback. An
 * Init method picks the route, Move starts the first leg, and FirstArrival either stops there or
 * starts the second. The flyer removes itself only when the run is over at the first arrival;
 * after a normal flight it stays until Remove is called.
 */
#include "enemies/HitDamageFlyer.h"

#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/tween/TweenTargets.h"

namespace morvane {

HitDamageFlyer& HitDamageFlyer::Create(platform::Object* canvas, std::string text) {
    platform::Object& o = platform::Object::Create("UITextHitDamage", canvas);
    o.transform().setLocalPosition(kTextStart);
    HitDamageFlyer& flyer = o.addComponent<HitDamageFlyer>();
    flyer.text = std::move(text);
    return flyer;
}

void HitDamageFlyer::InitToShield(int first) {
    type = eType::TO_SHIELD;
    firstDamage = first;
}

void HitDamageFlyer::InitToShieldHealth(int first, int second) {
    type = eType::TO_SHIELD_HEALTH;
    firstDamage = first;
    secondDamage = second;
}

// Has a single leg straight to the health counter, so onFirstComplete here reports health damage,
// not armour damage.
void HitDamageFlyer::InitToHealth(int first) {
    type = eType::TO_HEALTH;
    firstDamage = first;
    transform().setLocalPosition(kHealthStart);
}

// With a delay of 0.25 the first arrival comes at 0.75 seconds and, for TO_SHIELD_HEALTH, the
// second at 1.25. The type must be set before this call because it selects the target.
void HitDamageFlyer::Move(float delay) {
    const platform::Vector3 target = type == eType::TO_HEALTH ? kHealthCounter : kArmorCounter;
    // The tween's callback holds a handle, not a pointer, so an arrival after the text is gone
    // does nothing.
    platform::Handle<HitDamageFlyer> self = handle<HitDamageFlyer>();
    platform::tween::moveLocal(object(), target, kLegSeconds)
        .ease(platform::Ease::InOutQuad)
        .delay(delay)
        .onComplete([self] {
            if (HitDamageFlyer* f = self.get())
                f->FirstArrival();
        });
}

void HitDamageFlyer::Remove() {
    if (!markedForDestroy())
        object().destroy();
}

void HitDamageFlyer::FirstArrival() {
    if (GameManager::Instance().isGameOver) {
        Remove();
        return;
    }
    // Read before the call: the callback may remove this text.
    const bool flyOn = type == eType::TO_SHIELD_HEALTH;
    if (onFirstComplete)
        onFirstComplete(firstDamage);
    if (!flyOn || markedForDestroy())
        return;
    text = platform::format("{0} {1}",
                            LocalizationManager::Instance().GetLocalizedText("ingame_enemies_attack_damage"),
                            secondDamage);
    platform::Handle<HitDamageFlyer> self = handle<HitDamageFlyer>();
    platform::tween::moveLocal(object(), kHealthCounter, kLegSeconds)
        .ease(platform::Ease::InOutQuad)
        .onComplete([self] {
            if (HitDamageFlyer* f = self.get())
                f->SecondArrival();
        });
}

void HitDamageFlyer::SecondArrival() {
    if (onSecondComplete)
        onSecondComplete();
}

} // namespace morvane
