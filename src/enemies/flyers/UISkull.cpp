/*
 * Throws a spinning skull at the health counter and turns its landing into player damage. Build
 * fills the curves, label and three looks from the template; Init then sets the damage and starts
 * CoMove, which steps the shared SelfFlight each frame while Update spins whichever look is
 * active. The caller must place the skull before Init, because the flight starts from where it
 * stands.
 */
#include "enemies/flyers/UISkull.h"

#include <algorithm>
#include <mutex>

#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/EventParams.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/services/Templates.h"
#include "platform/ui/Label.h"

namespace morvane {

namespace {

// A key with no object gives an empty handle, which the loops over the looks skip.
platform::ObjectHandle BindObject(const platform::TemplateFields& f, const char* key) {
    platform::Object* o = f.getObject(key);
    return o ? o->handle() : platform::ObjectHandle();
}

} // namespace

void UISkull::Build(platform::Object& target, const platform::TemplateFields& f) {
    UISkull& skull = target.addComponent<UISkull>();
    if (f.has("curve0"))
        skull.flight.curve0 = f.getCurve("curve0");
    if (f.has("curve1"))
        skull.flight.curve1 = f.getCurve("curve1");
    if (platform::Object* o = f.getObject("txtHp"))
        skull.txtHp = platform::Handle<platform::Label>(o->getComponent<platform::Label>());
    skull.skullGo = BindObject(f, "skullGo");
    skull.groveCloneGo = BindObject(f, "groveCloneGo");
    skull.pumpkinMinionGo = BindObject(f, "pumpkinMinionGo");
}

void UISkull::RegisterTemplateComponents() {
    static std::once_flag once;
    std::call_once(once, [] { platform::Templates::RegisterComponent("UISkull", &Build); });
}

// The text shows the value as given; the minimum of 1 is applied only on landing.
void UISkull::Init(int value) {
    damage = value;
    if (platform::Label* label = txtHp.get())
        label->setText(platform::format(
            "{0} {1}", LocalizationManager::Instance().GetLocalizedText("ingame_damage_reflection"), damage));
    Debug::Log("UISkull.Init");
    // Has to come before the routine, whose first step needs the start and control points.
    flight.Begin(transform());
    StartRoutine(CoMove());
}

// When the wanted look is missing, `look` is null and the looks that do exist are all hidden.
void UISkull::ShowOnly(platform::Object* look) {
    for (const platform::ObjectHandle& h : {skullGo, groveCloneGo, pumpkinMinionGo})
        if (platform::Object* o = h.get())
            o->setActive(o == look);
}

void UISkull::ChangeSpriteToGroveClone() {
    ShowOnly(groveCloneGo.get());
}

void UISkull::ChangeSpriteToPumpkinMinion() {
    ShowOnly(pumpkinMinionGo.get());
}

void UISkull::Update() {
    platform::Object* look = nullptr;
    // The first active look wins, so a changed sprite is picked up without any extra state.
    for (const platform::ObjectHandle& h : {skullGo, groveCloneGo, pumpkinMinionGo})
        if (platform::Object* o = h.get(); o && !look && o->activeSelf())
            look = o;
    if (!look)
        return;
    platform::Vector3 e = look->transform().localEulerAngles();
    // At rotSpeed 10 a frame of 0.02 s adds 0.2 to the angle. Only the look's own transform turns,
    // not the skull object that the flight moves.
    e.z += rotSpeed * platform::Time::deltaTime();
    look->transform().setLocalEulerAngles(e);
}

platform::Co UISkull::CoMove() {
    while (flight.Step(transform(), platform::Time::deltaTime()))
        co_await platform::nextFrame();
    // A skull still in the air when the run ended hurts nobody.
    if (GameManager::Instance().isGameOver) {
        Remove();
        co_return;
    }
    // A damage of 0 or below still takes 1 health; 7 takes 7.
    DecreasePlayerHealthParam param(EventId(eEventType::DECREASE_PLAYER_HEALTH), std::max(1, damage),
                                    GameLogType::DAMAGE_FROM_BRUTE);
    Events::Send<eEventType::DECREASE_PLAYER_HEALTH>(param);
    // The damage goes out first, then the skull is marked for removal, and the callback runs last
    // from a local copy that does not need the skull.
    auto done = std::move(onMoveComplete);
    Remove();
    if (done)
        done();
}

void UISkull::Remove() {
    if (!object().markedForDestroy())
        object().destroy();
}

} // namespace morvane
