#pragma once
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Color.h"

namespace morvane::platform {
class Graphic;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

// The pop-up combat texts: a label (one of them an image) that appears where something
// happened, drifts up while it fades on game time and removes itself. They only show.
class UIPopUpText : public platform::Component {
public:
    enum class eKind : int {
        Spike = 0,
        Blunt,
        Confusion,
        HitDamage,
        Bonus,
        Debuff,
        DebuffFireBreath,
        Devourer,
        Heal,
        Health,
        RegenHp,
        SkillExplosiveArmor,
        VengefulGhost,
        Poison,
        Count
    };

    // One step of a member's animation, all linear on game time.
    struct Step {
        enum class What { Alpha, Rise, MoveYTo, LabelScale, Interval } what;
        float value;
        float seconds;
        bool joined; // starts with the step appended last; otherwise after everything so far
    };

    static const char* MemberName(eKind kind);
    static const char* TemplateName(eKind kind);
    static const std::vector<Step>& Steps(eKind kind);
    static void RegisterTemplateComponents();
    // From the kind's template under `parent` at `at`; the caller then calls its Init.
    static UIPopUpText& Create(eKind kind, platform::Object* parent, const platform::Vector3& at);

    static std::string HealthLabel(int value);
    static std::string DevourerLabel(eItemType itemType, int upgradeId);

    eKind kind = eKind::Spike;
    platform::Handle<platform::Label> txtHp;
    platform::Handle<platform::Graphic> img; // the ghost's image

    void Awake() override;
    // Shows the kind's label for the value, then plays its animation.
    void Init(int value);
    void Init(int value, const platform::Color& color);
    void Init(eItemType itemType, int upgradeId);
    void Init();
    void Play(const std::string& text);

private:
    platform::Sequence sequence;
};

} // namespace morvane
