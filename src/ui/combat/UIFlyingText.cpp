/*
 * Creates numbers that fly across the screen and apply their effect on arrival. Create builds the
 * object from a template, adds what it lacks and calls one of two Inits: self-flying kinds step
 * their own flight in the CoFly coroutine, while the others hand the movement to a
 * TransformWithAnimCurve and wait for its completion callback. Both ways end in Arrive, which
 * sends the health event or runs the caller's callback, depending on the kind. A counter per kind,
 * shared by all instances, tells how many are still under way.
 */
#include "ui/combat/UIFlyingText.h"

#include <algorithm>
#include <mutex>

#include "enemies/flyers/FlyerTemplates.h"
#include "enemies/flyers/TransformWithAnimCurve.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/EventParams.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/services/Templates.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace morvane {
namespace {

// One counter per kind, changed through UIFlyingText::Count and nowhere else, so that a text is
// never added or removed twice.
int inFlight[int(UIFlyingText::eKind::Count)] = {};

bool SelfFlying(UIFlyingText::eKind kind) {
    return kind == UIFlyingText::eKind::SpecialSpiky || kind == UIFlyingText::eKind::Berserk;
}

// A hit costs at least 1: a carried 0 or negative number is sent as 1.
void SendDamage(int n, GameLogType cause) {
    Events::Send<eEventType::DECREASE_PLAYER_HEALTH>(
        DecreasePlayerHealthParam(EventId(eEventType::DECREASE_PLAYER_HEALTH), std::max(1, n), cause));
}

std::string Localized(const char* key) {
    return LocalizationManager::Instance().GetLocalizedText(key);
}

} // namespace

const char* UIFlyingText::MemberName(eKind kind) {
    switch (kind) {
    case eKind::SpecialSpiky:
        return "UITextSpecialSpiky";
    case eKind::Berserk:
        return "UITextBerserk";
    case eKind::BloodSeeker:
        return "UITextBloodSeeker";
    case eKind::Sniper:
        return "UITextSniper";
    case eKind::FlamingDamage:
        return "UITextFlamingDamage";
    default:
        return "UITextLifeLeech";
    }
}

// Components are registered under MemberName, but the object is built from this name. The two
// differ for BloodSeeker and FlamingDamage, so neither can stand in for the other.
const char* UIFlyingText::TemplateName(eKind kind) {
    switch (kind) {
    case eKind::BloodSeeker:
        return "UITextBloodSeecker";
    case eKind::FlamingDamage:
        return "UITexFlamingDamage";
    default:
        return MemberName(kind);
    }
}

std::string UIFlyingText::LabelText(eKind kind, int value) {
    switch (kind) {
    case eKind::SpecialSpiky:
        return platform::format("{0} {1}", Localized("ingame_damage_reflection"), value);
    case eKind::Berserk:
        return platform::format("생명력 {0}", value);
    case eKind::FlamingDamage:
        return platform::format("{0} {1}", Localized("ingame_flame"), value);
    case eKind::LifeLeech:
        return platform::format("{0} {1}", Localized("ingame_lifeleech"), value);
    default:
        return platform::format("{0}", value);
    }
}

void UIFlyingText::RegisterTemplateComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        TransformWithAnimCurve::RegisterTemplateComponents();
        for (int k = 0; k < int(eKind::Count); ++k) {
            const eKind kind = eKind(k);
            // The same class is registered once per kind under different names; the captured kind
            // is what tells the instances apart. Curves the template does not carry leave those of
            // the flight as they are.
            platform::Templates::RegisterComponent(
                MemberName(kind), [kind](platform::Object& o, const platform::TemplateFields& f) {
                    UIFlyingText& text = o.addComponent<UIFlyingText>();
                    text.kind = kind;
                    if (platform::Object* label = f.getObject("txtHp"))
                        text.txtHp =
                            platform::Handle<platform::Label>(label->getComponent<platform::Label>());
                    if (f.has("curve0"))
                        text.flight.curve0 = f.getCurve("curve0");
                    if (f.has("curve1"))
                        text.flight.curve1 = f.getCurve("curve1");
                });
        }
    });
}

UIFlyingText& UIFlyingText::Create(eKind kind, platform::Object* parent, const platform::Vector3& start,
                                   int value, std::function<void()> onMoveComplete) {
    RegisterTemplateComponents();
    platform::Object* o = &MakeFromTemplate(TemplateName(kind), parent, start);
    UIFlyingText* text = o->getComponent<UIFlyingText>();
    // A template without the component still gives a working text: a label is added if there is
    // none, then the component with its kind.
    if (!text) {
        if (!o->getComponentInChildren<platform::Label>(true))
            o->addComponent<platform::Label>();
        text = &o->addComponent<UIFlyingText>();
        text->kind = kind;
    }
    // Has to come before Init, which falls back to the text's own flight when there is no flyer.
    if (!SelfFlying(kind) && !text->curve)
        text->curve = o->addComponent<TransformWithAnimCurve>().handle<TransformWithAnimCurve>();
    // Stored before Init starts the flight, since Arrive reads it at the end.
    text->onMoveComplete = std::move(onMoveComplete);
    if (SelfFlying(kind))
        text->Init(value);
    else
        text->Init(value, start);
    return *text;
}

int UIFlyingText::InFlight(eKind kind) {
    return inFlight[int(kind)];
}

void UIFlyingText::Awake() {
    if (!txtHp)
        txtHp = componentInChildren<platform::Label>(true);
    if (!curve)
        curve = component<TransformWithAnimCurve>();
}

// Repeated calls with the same value do nothing. Arrival takes the counter from 2 to 1, and the
// later call from OnDestroy leaves it at 1. The kind must not change while the text is counted, or
// the wrong counter would go down.
void UIFlyingText::Count(bool on) {
    if (counted == on)
        return;
    counted = on;
    inFlight[int(kind)] += on ? 1 : -1;
}

// Covers a text destroyed in mid-flight, which would otherwise stay in the count for good.
void UIFlyingText::OnDestroy() {
    Count(false);
}

void UIFlyingText::Init(int carried) {
    value = carried;
    if (platform::Label* label = txtHp.get())
        label->setText(LabelText(kind, value));
    Count(true);
    Debug::Log(std::string(MemberName(kind)) + ".Init");
    // The flight takes its start from the transform before the coroutine makes its first step.
    flight.Begin(transform());
    StartRoutine(CoFly());
}

void UIFlyingText::Init(int carried, const platform::Vector3& startPos) {
    value = carried;
    if (platform::Label* label = txtHp.get())
        label->setText(LabelText(kind, value));
    TransformWithAnimCurve* flyer = curve.get();
    // With no flyer the text flies by itself from where it stands, and startPos is not used.
    if (!flyer) {
        Init(carried);
        return;
    }
    Count(true);
    Debug::Log(std::string(MemberName(kind)) + ".Init");
    // The flyer holds a handle rather than a pointer, so a completion after the text is gone does
    // nothing. It is set before Move, so that the first completion finds it.
    platform::Handle<UIFlyingText> self = handle<UIFlyingText>();
    flyer->onFirstComplete = [self](int n) {
        if (UIFlyingText* text = self.get())
            text->Arrive(n);
    };
    flyer->InitToHealth(value, startPos, 0.0f);
    flyer->Move(0.0f);
}

platform::Co UIFlyingText::CoFly() {
    while (flight.Step(transform(), platform::Time::deltaTime()))
        co_await platform::nextFrame();
    // A flight that ends after game over is dropped: it leaves the count and is destroyed without
    // reaching Arrive, so no health event is sent.
    if (GameManager::Instance().isGameOver) {
        Count(false);
        object().destroy();
        co_return;
    }
    Arrive(value);
}

void UIFlyingText::Arrive(int carried) {
    // Gone from the count at arrival, so a wait for the heal ends with it applied.
    Count(false);
    // The switch below still reads kind and onMoveComplete, so the component has to outlive this
    // call.
    object().destroy();
    Debug::Log(std::string(MemberName(kind)) + " landed");
    switch (kind) {
    case eKind::SpecialSpiky:
        SendDamage(carried, GameLogType::DAMAGE_FROM_SPIKED);
        break;
    case eKind::FlamingDamage:
        SendDamage(carried, GameLogType::DAMAGE_FROM_FIRE_BLOCK);
        break;
    case eKind::Sniper:
        // A Sniper text without a callback lands with no damage; with one, the damage is sent
        // first and the callback follows.
        if (onMoveComplete) {
            SendDamage(carried, GameLogType::DAMAGE_FROM_SNIPER);
            onMoveComplete();
        }
        break;
    // Sends no event of its own; what the arrival does is left to the callback.
    case eKind::BloodSeeker:
        if (onMoveComplete)
            onMoveComplete();
        break;
    case eKind::LifeLeech:
        Events::Send<eEventType::INCREASE_PLAYER_HEALTH>(carried);
        break;
    case eKind::Berserk:
        Events::Send<eEventType::UPDATE_HEALTH>(carried);
        break;
    default:
        break;
    }
}

} // namespace morvane
