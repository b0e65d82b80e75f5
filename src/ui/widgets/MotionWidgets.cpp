/*
 * Animates opacity, rotation and position over game time. Blinking and shaking run as coroutines
 * that yield each frame, while rotation advances in Update. The coroutines look their targets up
 * again after each wait, so a target that vanishes meanwhile is skipped.
 */
#include "ui/widgets/MotionWidgets.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace morvane {

void BlinkTextSmooth::Start() {
    if (!textLabel)
        textLabel = component<platform::Label>();
    platform::Label* label = textLabel.get();
    if (!label)
        return;
    platform::CanvasGroup* g = label->getComponent<platform::CanvasGroup>();
    // Fading needs a canvas group, so one is added when the label has none.
    if (!g)
        g = &label->object().addComponent<platform::CanvasGroup>();
    group = g->handle<platform::CanvasGroup>();
    StartRoutine(CoBlink());
}

platform::Co BlinkTextSmooth::CoBlink() {
    for (;;) {
        co_await CoFade(1.0f);
        co_await platform::seconds(visibleDuration);
        co_await CoFade(0.0f);
        co_await platform::seconds(visibleDuration);
    }
}

platform::Co BlinkTextSmooth::CoFade(float target) {
    platform::CanvasGroup* g = group.get();
    if (!g)
        co_return;
    const float from = g->alpha();
    for (float t = 0.0f; t < 1.0f;) {
        // Progress runs from 0 to 1: with a duration of 1 s and frames of 0.25 s, a fade from 1 to
        // 0 passes 0.75, 0.5 and 0.25. The clamp absorbs an overshoot on the last step.
        t += platform::Time::deltaTime() / blinkDuration;
        if (platform::CanvasGroup* now = group.get())
            now->setAlpha(std::clamp(from + (target - from) * t, 0.0f, 1.0f));
        co_await platform::nextFrame();
    }
    if (platform::CanvasGroup* now = group.get())
        now->setAlpha(target);
}

void UIRotate::Update() {
    platform::Transform& t = transform();
    platform::Vector3 e = t.localEulerAngles();
    e.z += rotSpeed * platform::Time::deltaTime();
    t.setLocalEulerAngles(e);
}

void UIShaker::Awake() {
    if (!uiTransform)
        uiTransform = component<platform::RectTransform>();
}

void UIShaker::OnEnable() {
    if (platform::RectTransform* r = uiTransform.get())
        originalPos = r->transform().localPosition();
}

void UIShaker::TriggerShake() {
    if (!useShake)
        return;
    // Stopping the earlier shake keeps two routines from writing the same position.
    shaking.stop();
    shaking = StartRoutine(CoShake());
}

platform::Co UIShaker::CoShake() {
    float remaining = shakeDuration;
    while (remaining > 0.0f) {
        if (platform::RectTransform* r = uiTransform.get()) {
            // Each offset starts from the saved position, so offsets never add up to a drift.
            platform::Vector3 p = originalPos;
            p.x += platform::Random::Range(-1.0f, 1.0f) * shakeAmount;
            r->transform().setLocalPosition(p);
        }
        // The factor shortens the shake, not its width: 0.5 s at a factor of 2 lasts 0.25 s.
        remaining -= platform::Time::deltaTime() * decreaseFactor;
        co_await platform::nextFrame();
    }
    if (platform::RectTransform* r = uiTransform.get())
        r->transform().setLocalPosition(originalPos);
}

} // namespace morvane
