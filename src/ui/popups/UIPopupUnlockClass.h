#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
} // namespace morvane::platform

namespace morvane {

// What a trophy gives: an Adventurer unlocks a class not unlocked yet, any other class gains a
// class level. The saved game is written at once; input stays locked until 0.1 s of game time
// after the close. A plain panel, not one of the queued popups.
class UIPopupUnlockClass : public platform::Component {
public:
    static constexpr double kInputWait = 0.1;

    platform::Handle<platform::Button> btnClose;
    platform::Handle<platform::Label> textTitle, textDesc;
    platform::Handle<platform::Image> imgClassIcon;

    void Awake() override;
    // Applies the trophy and shows what it gave.
    void Show();
    void Hide();
    // The close button: hides at once, input returns 0.1 s later.
    void Close();
    bool IsShown() const;
};

} // namespace morvane
