#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Image;
class Label;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

// The trace's floating damage panel: seven texts that the move preview shows and fills.
class UIDamage : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Label> txtDamage, txtCoin, txtShield, txtPotion, txtDamageToAttacker,
        txtLifeLeech, txtFlameDamage;

    void HideAll();
};

// One icon of the row of waiting special enemies; `id` is what the row's removal matches.
class UISpecialAppear : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Image> img;
    int id = 0;

    void Init(int specialId, const std::string& atlas, const std::string& spriteName);
};

// The caption of the enemies' combined attack; the enemy turn shows it while the hit flies.
class UIMonsterAttackFor : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Label> messageText;

    void Awake() override;
};

// Developers' read-out, every frame: the movers in flight and whether input is open. It
// exists only where the debug hooks do.
class UIMoverCountDisplayer : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Label> moverCntText, ignoreInputText;

    void Awake() override;
    void Update() override;
};

// A hold gauge without game effect (the semi-auto hold has the player's own gauge): it fills
// over `maxPressDuration` seconds of game time while pressed and empties on release.
class UIAutoModeGauge : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Image> gaugeImage;
    float maxPressDuration = 3.0f;
    float pressDuration = 0.0f;
    bool isAutoModeActive = false;
    bool isPressed = false;
    platform::Vector3 pressPosition{};

    void HandleMousePress(const platform::Vector3& screenPosition);
    void HandleMouseRelease();
    // The gauge stands at the world point of the press.
    void UpdateGaugePosition();
    // Runs every frame once the gauge is full; it selects nothing.
    void AutoSelectLongestPath() {}
    void Update() override;
};

// The armour widget of the bottom bar; the display refers to it, and it has no behaviour.
class UIArmorController : public platform::Component {};

} // namespace morvane
