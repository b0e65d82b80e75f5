/*
 * Shows one-shot texts that animate and then destroy themselves. Create builds the object from the
 * kind's template and leaves it idle; the caller then picks an Init, which words the label and
 * passes it to Play. Play turns the kind's entry in the Steps table into one tween sequence, whose
 * completion destroys the object. Kind is therefore the key to everything: names, wording and
 * motion are all chosen by it.
 */
#include "ui/combat/UIPopUpText.h"

#include <mutex>

#include "enemies/flyers/FlyerTemplates.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/services/Templates.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace morvane {
namespace {

using Step = UIPopUpText::Step;
using What = Step::What;

std::string Localized(const std::string& key) {
    return LocalizationManager::Instance().GetLocalizedText(key);
}

} // namespace

// Indexed by kind, so the order has to follow eKind, and Count is not a valid argument.
const char* UIPopUpText::MemberName(eKind kind) {
    static const char* const kNames[] = {
        "UITextSpike",     "UITextBlunt",        "UITextConfusion",        "UITextHitDamage",
        "UITextBonus",     "UITextDebuff",       "UITextDebuffFireBreath", "UITextDevourer",
        "UITextHeal",      "UITextHealth",       "UITextRegenHp",          "UITextSkillExplosiveArmor",
        "UIVengefulGhost", "UIDamageTextCommon",
    };
    return kNames[int(kind)];
}

// Poison is registered under the shared name UIDamageTextCommon but built from a template of its
// own.
const char* UIPopUpText::TemplateName(eKind kind) {
    return kind == eKind::Poison ? "UITextPoison" : MemberName(kind);
}

// Indexed by kind in the order of eKind. A joined step starts with the step appended last, not
// with the one listed before it: the fire breath's growth to 1.5 starts at 0 s beside the alpha,
// while the shrink is appended and waits until 5 s. Rise values are distances from the starting
// height; MoveYTo is a target height.
const std::vector<Step>& UIPopUpText::Steps(eKind kind) {
    static const std::vector<Step> kSteps[] = {
        /* Spike */ {{What::Alpha, 0, 3, false}, {What::Rise, 50, 3, true}},
        /* Blunt */ {{What::Alpha, 0, 5, false}, {What::Rise, 50, 5, true}},
        /* Confusion */ {{What::Alpha, 0, 5, false}, {What::Rise, 50, 5, true}},
        /* HitDamage */ {{What::Alpha, 0, 5, false}, {What::Rise, 50, 5, true}},
        /* Bonus */ {{What::Alpha, 0.5f, 1.5f, false}, {What::Rise, 50, 1.5f, true}},
        /* Debuff */ {{What::Rise, 55, 2, false}},
        /* DebuffFireBreath: invisible from 5 s, shrinking back until 7.5 s */
        {{What::Alpha, 0, 5, false},
         {What::Rise, 50, 5, true},
         {What::LabelScale, 1.5f, 2.5f, true},
         {What::LabelScale, 1, 2.5f, false}},
        /* Devourer: the rise joins the 0.5 s interval, so it starts at once */
        {{What::Interval, 0, 0.5f, false}, {What::Rise, 100, 2.5f, true}},
        /* Heal */ {{What::Alpha, 0, 3, false}, {What::Rise, 100, 3, true}},
        /* Health */ {{What::Alpha, 0, 2, false}, {What::Rise, 100, 2, true}},
        /* RegenHp */ {{What::Alpha, 0, 3, false}, {What::MoveYTo, -464, 3, true}},
        /* SkillExplosiveArmor: the later scale tween wins each frame, so the size stays */
        {{What::LabelScale, 1.5f, 2, false},
         {What::Alpha, 0.5f, 2, true},
         {What::LabelScale, 1, 2, true},
         {What::Rise, 80, 2, true}},
        /* VengefulGhost */ {{What::Alpha, 0, 2, false}, {What::Rise, 100, 2, true}},
        /* Poison */ {{What::Rise, 55, 2, false}},
    };
    return kSteps[int(kind)];
}

void UIPopUpText::RegisterTemplateComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int k = 0; k < int(eKind::Count); ++k) {
            const eKind kind = eKind(k);
            // The kind is captured by value, so each registered name builds a text that knows its
            // own kind whatever the loop does next.
            platform::Templates::RegisterComponent(
                MemberName(kind), [kind](platform::Object& o, const platform::TemplateFields& f) {
                    UIPopUpText& text = o.addComponent<UIPopUpText>();
                    text.kind = kind;
                    if (platform::Object* label = f.getObject("txtHp"))
                        text.txtHp =
                            platform::Handle<platform::Label>(label->getComponent<platform::Label>());
                    if (platform::Object* image = f.getObject("img"))
                        text.img =
                            platform::Handle<platform::Graphic>(image->getComponent<platform::Graphic>());
                });
        }
    });
}

UIPopUpText& UIPopUpText::Create(eKind kind, platform::Object* parent, const platform::Vector3& at) {
    RegisterTemplateComponents();
    platform::Object* o = &MakeFromTemplate(TemplateName(kind), parent, at);
    UIPopUpText* text = o->getComponent<UIPopUpText>();
    if (!text) {
        // The ghost fades an image where the other kinds fade a label, so the fallback object gets
        // the one its kind needs. This comes before the component is added, whose Awake searches
        // for them.
        if (kind == eKind::VengefulGhost)
            o->addComponent<platform::Image>();
        else if (!o->getComponentInChildren<platform::Label>(true))
            o->addComponent<platform::Label>();
        text = &o->addComponent<UIPopUpText>();
        text->kind = kind;
    }
    return *text;
}

// Zero counts as a gain: -5 gives "-5", 0 gives "+0" and 5 gives "+5".
std::string UIPopUpText::HealthLabel(int value) {
    return value < 0 ? platform::format("{0}", value) : platform::format("+{0}", value);
}

// Two lines, the item type above the upgrade's name. Type 2 with upgrade 7 looks up the weapon key
// and "upgrade_display_name_7"; a type outside 0 to 4 leaves the first line blank instead of
// reading past the table.
std::string UIPopUpText::DevourerLabel(eItemType itemType, int upgradeId) {
    static const char* const kTypes[] = {"ingame_item_type_helmet", "ingame_item_type_armor",
                                         "ingame_item_type_weapon", "ingame_item_type_shield",
                                         "ingame_item_type_accessories"};
    const int type = int(itemType);
    const std::string first = type >= 0 && type <= 4 ? Localized(kTypes[type]) : std::string();
    return platform::format("{0}\n{1}", first,
                            Localized("upgrade_display_name_" + std::to_string(upgradeId)));
}

void UIPopUpText::Awake() {
    if (!txtHp)
        txtHp = componentInChildren<platform::Label>(true);
    // A label is a graphic too, so for text kinds this may find the label itself. That does no
    // harm, as Play uses img for the ghost alone.
    if (!img)
        img = componentInChildren<platform::Graphic>(true);
}

// Heal shows a fixed text and ignores the value. Kinds without a case of their own show the bare
// number.
void UIPopUpText::Init(int value) {
    switch (kind) {
    case eKind::Spike:
        Play(platform::format("{0} {1}", Localized("ingame_damage_reflection"), value));
        break;
    case eKind::Blunt:
        Play(platform::format("{0} {1}", Localized("ingame_attack_reduction"), value));
        break;
    case eKind::Confusion:
        Play(platform::format("{0} {1}", Localized("ingame_counterattack"), value));
        break;
    case eKind::Health:
        Play(HealthLabel(value));
        break;
    case eKind::Heal:
        Play("생명력 회복");
        break;
    case eKind::RegenHp:
        // Replaces the position given to Create, and must come before Play: the step for this kind
        // moves to -464, which from -563 is a climb of 99.
        transform().setLocalPosition({382.0f, -563.0f, 0.0f});
        // Here the localized text is itself the pattern that the value is put into, unlike the
        // other kinds, where it is a word before the number.
        Play(platform::format(Localized("ingame_regen_hp"), value));
        break;
    case eKind::Poison:
        Play(platform::format("{0} {1}", Localized("ingame_poison_damage"), value));
        break;
    default:
        Play(platform::format("{0}", value));
        break;
    }
}

// Shows the bare number for every kind, without the wording or the placing that Init(int) would
// add.
void UIPopUpText::Init(int value, const platform::Color& color) {
    if (platform::Label* label = txtHp.get())
        label->setColor(color);
    Play(platform::format("{0}", value));
}

void UIPopUpText::Init(eItemType itemType, int upgradeId) {
    Play(DevourerLabel(itemType, upgradeId));
}

void UIPopUpText::Init() {
    Play(kind == eKind::Bonus ? Localized("ingame_bonus") : std::string());
}

void UIPopUpText::Play(const std::string& text) {
    platform::Label* label = txtHp.get();
    if (label)
        label->setText(text);
    // What fades: the label, or the ghost's image.
    platform::Graphic* faded = kind == eKind::VengefulGhost ? img.get() : label;
    // With no label the scale steps act on the text's own object, so they still have something to
    // work on.
    platform::Object& labelObject = label ? label->object() : object();
    // Read once before any tween runs, so a rise is measured from the resting height: a Spike
    // placed at y = 120 ends at 170.
    const float y = transform().localPosition().y;
    sequence = platform::Sequence();
    for (const Step& step : Steps(kind)) {
        platform::Tween tween;
        switch (step.what) {
        case What::Alpha:
            if (faded)
                tween = platform::tween::alpha(*faded, step.value, step.seconds);
            break;
        case What::Rise:
            tween = platform::tween::moveLocalY(object(), y + step.value, step.seconds);
            break;
        case What::MoveYTo:
            tween = platform::tween::moveLocalY(object(), step.value, step.seconds);
            break;
        case What::LabelScale:
            tween = platform::tween::scale(labelObject, step.value, step.seconds);
            break;
        case What::Interval:
            break;
        }
        // A step with nothing to animate still takes its time. A ghost without an image gets a 2 s
        // interval in place of its fade, and the joined rise runs beside it from the start.
        if (step.what == What::Interval || tween.empty()) {
            sequence.appendInterval(step.seconds);
            continue;
        }
        tween.ease(platform::Ease::Linear);
        if (step.joined)
            sequence.join(tween);
        else
            sequence.append(tween);
    }
    platform::Handle<UIPopUpText> self = handle<UIPopUpText>();
    // Runs when the longest branch is over, not when the fade is: the Devourer text goes at 2.5 s,
    // although its interval ends at 0.5 s.
    sequence.onComplete([self] {
        if (UIPopUpText* t = self.get())
            t->object().destroy();
    });
}

} // namespace morvane
