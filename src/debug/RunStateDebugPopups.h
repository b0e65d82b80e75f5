#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/tween/Tween.h"

namespace morvane::platform {
class Button;
class Image;
class InputField;
class Object;
} // namespace morvane::platform

namespace morvane {

// The developers' editor of the hero's health and armour with their maxima. Confirms keep it
// open; closing it gives the game back unless a choice popup still holds it.
class UIDebugPopupChangeHealthAndArmor : public platform::Component {
public:
    platform::ObjectHandle mainGo, dimGo;
    platform::Handle<platform::InputField> healthInputField, maxHealthInputField, armorInputField,
        maxArmorInputField;
    platform::Handle<platform::Button> btnOkHealth, btnOkMaxHealth, btnOkArmor, btnOkMaxArmor;
    platform::Handle<platform::Button> btnClose;

    static UIDebugPopupChangeHealthAndArmor& Build(platform::Object& parent);
    void Open();
    void Close();
    void OnOkHealth();
    void OnOkMaxHealth();
    void OnOkArmor();
    void OnOkMaxArmor();
    bool IsOpen() const;
};

// The turns left until the waiting special enemy comes: the field's number is taken off the
// countdown (a negative one lengthens it), the label follows and the run is saved.
class UIDebugPopupChangeSpecialAppearanceCountdown : public platform::Component {
public:
    platform::ObjectHandle mainGo, dimGo;
    platform::Handle<platform::InputField> inputField;
    platform::Handle<platform::Button> btnMove;

    static UIDebugPopupChangeSpecialAppearanceCountdown& Build(platform::Object& parent);
    void Open();
    void Close();
    void OnMove();
    bool IsOpen() const;
};

// Moves the turn counter forward to the field's turn (never back, never past what the balance
// curves of the run's difficulty cover), behind a fade of about a second of real time.
class UIDebugPopupMoveTurn : public platform::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;

    platform::ObjectHandle mainGo, dimGo, frameGo;
    platform::Handle<platform::InputField> inputField;
    platform::Handle<platform::Button> btnMove;
    platform::Handle<platform::Image> loadingImg;

    static UIDebugPopupMoveTurn& Build(platform::Object& parent);
    void Open();
    void Close();
    void OnMove();
    void ShowLoading();
    bool IsOpen() const;
    // The last turn the curves of the run's difficulty cover.
    static int LastCoveredTurn();

private:
    platform::Tween fadeIn;
};

} // namespace morvane
