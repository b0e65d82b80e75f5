#pragma once
#include "platform/Component.h"

namespace morvane {

// Two presses of the back key (Escape; the back-quote too in development builds) within two
// seconds leave the application. The window runs on unscaled time: a popup holding the game
// speed at 0 must not keep a first press pending for ever.
class AndroidBackButtonHandler : public platform::Component {
public:
    static constexpr double kWindowSeconds = 2.0;
    static constexpr float kToastSeconds = 1.5f;
    static constexpr const char* kToastText = "한 번 더 누르면 앱이 종료됩니다.";

    float backButtonPressedTime = 0.0f; // unscaled time of the first press
    bool isBackPressedOnce = false;

    void Update() override;
    void HandleBackButton();
    void ResetBackButtonState();
};

} // namespace morvane
