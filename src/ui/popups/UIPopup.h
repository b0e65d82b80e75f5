#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/tween/Tween.h"

namespace morvane::platform {
class Image;
class RectTransform;
} // namespace morvane::platform

namespace morvane {

// The window of a pausing popup: a dim layer over the screen ("Dim") and a panel ("Main")
// that slides in from the right. Its open, close and none states are the popup model's; the
// window only shows them. Every animation runs on unscaled time, since the popup holds game
// time at 0.
class UIPopup : public platform::Component {
public:
    static constexpr float kShownX = -11.0f;
    static constexpr float kHiddenX = 1057.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kDimSeconds = 0.3f;
    static constexpr float kDimAlpha = 0.5f;

    platform::Handle<platform::Image> dim;
    platform::Handle<platform::RectTransform> main;

    void Awake() override;

    // Whether the window is on screen (sliding in, shown or sliding out).
    bool IsShown() const;
    bool IsSlidingOut() const { return slidingOut; }

    // The panel slides in to x -11 (0.5 s, out-quad) while the dim fades to 0.5 (0.3 s).
    void ShowUIAnimation();
    // The dim goes at once and the panel slides out to x 1057; the window then hides.
    void HideUIAnimation(std::function<void()> onClosed = {});

protected:
    // Binds the parts of the window's template; the base binds "Dim" and "Main".
    virtual void BindParts() {}

private:
    platform::Tween slide;
    platform::Tween fade;
    bool slidingOut = false;
};

} // namespace morvane
