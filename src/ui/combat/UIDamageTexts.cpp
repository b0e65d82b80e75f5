/*
 * Shows short combat feedback on reused objects that are hidden, not destroyed, when they finish.
 * The two damage texts work alike: Awake finds a label if none is set, then Init kills the tweens
 * of the last start, resets the label, shows the object and starts new tweens, of which the fade
 * is the one that hides it and calls back. The shield text has no tweens: Play starts an animator
 * state, and LateUpdate derives scale and alpha from that state's progress until it completes.
 */
#include "ui/combat/UIDamageTexts.h"

#include <cmath>

#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/render/Animator.h"
#include "platform/services/Audio.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

namespace morvane {
namespace {

// Back to its resting look before a new start.
void Restore(platform::Label& label, bool scale) {
    label.setAlpha(1.0f);
    label.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    if (scale)
        label.transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

} // namespace

void UIDamageText::Awake() {
    if (!txtStr)
        txtStr = componentInChildren<platform::Label>(true);
}

// The duration sets the climb of 100 and nothing else; the fade takes a fixed 1.3 s and ends the
// showing. With 0.5 the label waits at the top for the last 0.8 s; with 2 it is hidden after
// climbing 65.
void UIDamageText::Init(const std::string& str, float duration, std::function<void()> callback) {
    platform::Label* label = txtStr.get();
    if (GameManager::Instance().isGameOver || !label)
        return;
    // Tweens of an earlier start must go before the reset, or they would keep moving the label and
    // the old fade would hide the new text early.
    fade.kill();
    rise.kill();
    Restore(*label, false);
    object().setActive(true);
    label->setText(str);
    platform::Handle<UIDamageText> self = handle<UIDamageText>();
    rise = platform::tween::moveLocalY(label->object(), 100.0f, duration).ease(platform::Ease::Linear);
    fade =
        platform::tween::alpha(*label, 0.3f, 1.3f).ease(platform::Ease::Linear).onComplete([self, callback] {
            // The component may be gone by now, so it is looked up again; the callback runs either
            // way.
            if (UIDamageText* text = self.get())
                text->object().setActive(false);
            if (callback)
                callback();
        });
}

void UIDefenceDamageText::Awake() {
    if (!txtStr)
        txtStr = componentInChildren<platform::Label>(true);
}

void UIDefenceDamageText::Init(const std::string& str, std::function<void()> callback) {
    platform::Label* label = txtStr.get();
    if (!label)
        return;
    fade.kill();
    rise.kill();
    pulse.kill();
    // A restart during the pulse, say at 0.3 s, would otherwise begin at 1.3 times the size.
    Restore(*label, true);
    object().setActive(true);
    label->setText(str);
    platform::Handle<UIDefenceDamageText> self = handle<UIDefenceDamageText>();
    rise = platform::tween::moveLocalY(label->object(), 88.0f, 1.3f).ease(platform::Ease::Linear);
    pulse = platform::Sequence()
                .append(platform::tween::scale(label->object(), 1.3f, 0.3f).ease(platform::Ease::Linear))
                .append(platform::tween::scale(label->object(), 1.0f, 0.3f).ease(platform::Ease::Linear));
    fade =
        platform::tween::alpha(*label, 0.3f, 1.3f).ease(platform::Ease::Linear).onComplete([self, callback] {
            if (UIDefenceDamageText* text = self.get())
                text->object().setActive(false);
            if (callback)
                callback();
        });
}

void UIShieldBroken::Awake() {
    if (!anim)
        anim = component<platform::Animator>();
    // Without an animator there would be no state to time the burst, so one is added with a 0.8 s
    // state.
    if (!anim) {
        platform::Animator& a = object().addComponent<platform::Animator>();
        a.addState(kState, kStateSeconds);
        anim = a.handle<platform::Animator>();
    }
    if (!txt)
        txt = componentInChildren<platform::Label>(true);
    if (!burst)
        burst = component<platform::Graphic>();
}

void UIShieldBroken::Play(int damage) {
    if (platform::Label* label = txt.get())
        label->setText(platform::format(
            "{0} {1}", LocalizationManager::Instance().GetLocalizedText("inagem_damage_absorption"), damage));
    platform::Audio::Instance().PlaySound("armourbreak1");
    object().setActive(true);
    if (platform::Animator* a = anim.get())
        a->play(kState);
}

void UIShieldBroken::LateUpdate() {
    const platform::Animator* a = anim.get();
    if (!a || a->currentState() != kState)
        return;
    if (a->stateComplete()) {
        object().setActive(false);
        return;
    }
    // The burst swells and fades over the state; the text holds, then fades in its last third.
    const float n = a->normalizedTime();
    // Halfway, n = 0.5 gives scale 1.3 and burst alpha 0.5; at n = 0.8 the label's alpha is 0.6.
    // All of it is recomputed from n, so a replay needs no reset.
    const float s = 1.0f + 0.6f * n;
    transform().setLocalScale({s, s, 1.0f});
    if (platform::Graphic* g = burst.get())
        g->setAlpha(1.0f - n);
    if (platform::Label* label = txt.get())
        label->setAlpha(n < 0.66f ? 1.0f : (1.0f - n) * 3.0f);
}

} // namespace morvane
