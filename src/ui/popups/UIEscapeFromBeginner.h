#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane::platform {
class Button;
class Label;
} // namespace morvane::platform

namespace morvane {

// The offer of a long Easy run to leave for the menu: Escape leaves without a save of its own,
// Continue gives input back 0.1 s of game time later. Full-auto play answers Continue after
// 1 s of real time.
class UIEscapeFromBeginner : public platform::Component {
public:
    static constexpr double kInputWait = 0.1;
    static constexpr double kAutoAnswerSeconds = 1.0;

    platform::Handle<platform::Button> btnEscape, btnContinue;
    platform::Handle<platform::Label> textTitle, textDesc, textEscape, textContinue;

    void Awake() override;
    void Show();
    void Hide();
    bool IsShown() const;
    void OnEscape();
    void OnContinue();

private:
    platform::Co CoAutoContinue();
    platform::Routine autoAnswer;
};

} // namespace morvane
