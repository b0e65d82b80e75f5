#include "foundation/device/AndroidBackButtonHandler.h"

#include "foundation/core/Debug.h"
#include "foundation/screen/SystemMessages.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Runtime.h"

namespace morvane {

void AndroidBackButtonHandler::Update() {
    // The window closes before this frame's press is looked at: presses two seconds apart
    // never count as a pair.
    if (isBackPressedOnce)
        ResetBackButtonState();
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) ||
        (Debug::isDebugBuild() && platform::Input::GetKeyDown(platform::KeyCode::BackQuote)))
        HandleBackButton();
}

void AndroidBackButtonHandler::HandleBackButton() {
    if (isBackPressedOnce) {
        platform::Application::Quit();
        return;
    }
    isBackPressedOnce = true;
    ShowToast(kToastText, kToastSeconds);
    backButtonPressedTime = float(platform::Time::unscaledTime());
}

void AndroidBackButtonHandler::ResetBackButtonState() {
    if (platform::Time::unscaledTime() - backButtonPressedTime >= kWindowSeconds)
        isBackPressedOnce = false;
}

} // namespace morvane
