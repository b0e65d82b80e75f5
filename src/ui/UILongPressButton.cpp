/*
 * Turns pointer down, frame updates and pointer up into a long-press event and, for the value
 * kind, a release event that tells whether the hold was long.
 */
#include "ui/UILongPressButton.h"

#include "platform/Runtime.h"

namespace morvane {

void UILongPressButton::OnPointerDown(platform::PointerEventData&) {
    isPointerDown = true;
    pointerDownTime = platform::Time::unscaledTime();
    wasLongPress = false;
    hasShownSkillInfo = false;
}

void UILongPressButton::Update() {
    if (!isPointerDown || hasShownSkillInfo ||
        platform::Time::unscaledTime() - pointerDownTime < double(longPressDuration))
        return;
    wasLongPress = true;
    hasShownSkillInfo = true;
    RaiseLongPress();
}

// The base only ends the press; its flags clear at the next press.
void UILongPressButton::OnPointerUp(platform::PointerEventData&) {
    isPointerDown = false;
}

void UILongPressButtonValue::OnPointerUp(platform::PointerEventData& e) {
    UILongPressButton::OnPointerUp(e);
    const bool longPress = wasLongPress;
    // Listeners run before the flags are cleared, so they can still read them on the button during
    // the call.
    onReleaseCustom.invoke(longPress);
    wasLongPress = false;
    hasShownSkillInfo = false;
}

} // namespace morvane
