#include "foundation/device/AndroidBackButtonHandler.h"

#include "foundation/core/Debug.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"

namespace morvane {

std::function<void(const std::string&, float)>& AndroidBackButtonHandler::ToastPresenter() {
    static std::function<void(const std::string&, float)> presenter;
    static const bool registered = platform::Singletons::Register("AndroidBackButtonHandler.ToastPresenter",
                                                                  [] { presenter = nullptr; });
    (void)registered;
    return presenter;
}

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
    if (auto& toast = ToastPresenter())
        toast(kToastText, kToastSeconds);
    else
        Debug::Log(kToastText);
    backButtonPressedTime = float(platform::Time::unscaledTime());
}

void AndroidBackButtonHandler::ResetBackButtonState() {
    if (platform::Time::unscaledTime() - backButtonPressedTime >= kWindowSeconds)
        isBackPressedOnce = false;
}

} // namespace morvane
