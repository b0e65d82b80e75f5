#pragma once
#include <functional>
#include <string>

#include "enemies/flyers/SelfFlight.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Label;
class Object;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

class TransformWithAnimCurve;

// The flying combat texts: a number that appears where something happened, flies to the
// health counter and changes health only when it lands. The reflected and Berserk texts fly
// by themselves (1 s); the others ride the flyer on the same object (2 s). Nothing lands once
// the run is over, and everything stands still while a popup holds the game speed at 0.
class UIFlyingText : public platform::Component {
public:
    enum class eKind : int {
        SpecialSpiky = 0,
        Berserk,
        BloodSeeker,
        Sniper,
        FlamingDamage,
        LifeLeech,
        Count
    };

    // The member's name (its template component) and its packaged template.
    static const char* MemberName(eKind kind);
    static const char* TemplateName(eKind kind);
    static void RegisterTemplateComponents();
    // From the kind's template under `parent`, placed at `start`, and started.
    static UIFlyingText& Create(eKind kind, platform::Object* parent, const platform::Vector3& start,
                                int value, std::function<void()> onMoveComplete = {});
    static int InFlight(eKind kind);
    // What it shows for a value.
    static std::string LabelText(eKind kind, int value);

    eKind kind = eKind::SpecialSpiky;
    int value = 0;
    platform::Handle<platform::Label> txtHp;
    SelfFlight flight;
    platform::Handle<TransformWithAnimCurve> curve;
    std::function<void()> onMoveComplete;

    void Awake() override;
    void OnDestroy() override;
    // The self-flying members start from where they stand, the others from `startPos`.
    void Init(int value);
    void Init(int value, const platform::Vector3& startPos);

private:
    platform::Co CoFly();
    void Arrive(int carried);
    void Count(bool on);
    bool counted = false;
};

} // namespace morvane
