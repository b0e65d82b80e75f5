#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/tween/Tween.h"

namespace morvane::platform {
class Animator;
class Graphic;
class Label;
} // namespace morvane::platform

namespace morvane {

// The display's reused damage text over the health counter: each Init restarts it from the
// top. After game over it stays hidden and calls nothing back.
class UIDamageText : public platform::Component {
public:
    platform::Handle<platform::Label> txtStr;

    void Awake() override;
    void Init(const std::string& str, float duration, std::function<void()> callback = {});

private:
    platform::Tween fade, rise;
};

// The reused absorbed-damage text over the armour counter (shown after game over too).
class UIDefenceDamageText : public platform::Component {
public:
    platform::Handle<platform::Label> txtStr;

    void Awake() override;
    void Init(const std::string& str, std::function<void()> callback = {});

private:
    platform::Tween fade, rise;
    platform::Sequence pulse;
};

// The shield breaking over the armour counter: its animator state "ui_shield_broken" drives
// what is drawn (a burst that grows and fades) and hides it at the end.
class UIShieldBroken : public platform::Component {
public:
    static constexpr const char* kState = "ui_shield_broken";
    static constexpr float kStateSeconds = 0.8f;

    platform::Handle<platform::Animator> anim;
    platform::Handle<platform::Label> txt;
    platform::Handle<platform::Graphic> burst;

    void Awake() override;
    void Play(int damage);
    void LateUpdate() override;
};

} // namespace morvane
