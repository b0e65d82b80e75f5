#pragma once
#include <functional>

#include "enemies/flyers/SelfFlight.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Label;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

// The skull a Brute throws at the hero: it flies from where the thrower placed it to the
// health counter in 1 s of game time, spinning, and takes its damage (at least 1) only when it
// lands. A skull that lands after the run is over is dropped.
class UISkull : public platform::Component {
public:
    // Its curves, its 200 sideways push, speed 1 and duration 1 s.
    SelfFlight flight;
    platform::Handle<platform::Label> txtHp;
    int damage = 0;
    float rotSpeed = 10.0f;
    platform::ObjectHandle skullGo;
    platform::ObjectHandle groveCloneGo;
    platform::ObjectHandle pumpkinMinionGo;
    std::function<void()> onMoveComplete;

    static void Build(platform::Object& target, const platform::TemplateFields& fields);
    static void RegisterTemplateComponents();

    void Init(int damage);
    void ChangeSpriteToGroveClone();
    void ChangeSpriteToPumpkinMinion();
    void Update() override;
    void Remove();

private:
    platform::Co CoMove();
    void ShowOnly(platform::Object* look);
};

} // namespace morvane
