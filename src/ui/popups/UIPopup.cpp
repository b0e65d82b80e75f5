/*
 * Slides a popup's panel in and out and fades the dim layer behind it, with the object's active
 * flag as the shown state. Awake leaves the window inactive, ShowUIAnimation activates it, and
 * HideUIAnimation deactivates it once the slide out is done. Both kill the two stored tweens
 * first, so an opening and a closing never pull the panel in opposite directions.
 */
#include "ui/popups/UIPopup.h"

#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {

void UIPopup::Awake() {
    dim = FindPartComponent<platform::Image>(object(), "Dim");
    main = FindPartComponent<platform::RectTransform>(object(), "Main");
    BindParts();
    object().setActive(false);
}

bool UIPopup::IsShown() const {
    return object().activeSelf();
}

void UIPopup::ShowUIAnimation() {
    slide.kill();
    fade.kill();
    // Cleared here as well, so a window reopened in the middle of its slide out stops reporting
    // IsSlidingOut.
    slidingOut = false;
    object().setActive(true);
    if (platform::RectTransform* panel = main.get()) {
        // Each opening slides in from off screen, as the first one did.
        panel->setAnchoredPosition({kHiddenX, panel->anchoredPosition().y});
        slide = platform::tween::anchorPosX(*panel, kShownX, kSlideSeconds)
                    .ease(platform::Ease::OutQuad)
                    .unscaled()
                    .onComplete([name = object().name()] { Debug::Log(name + " in place"); });
    }
    if (platform::Image* layer = dim.get()) {
        layer->object().setActive(true);
        fade =
            platform::tween::alpha(*layer, kDimAlpha, kDimSeconds).ease(platform::Ease::OutQuad).unscaled();
    }
}

void UIPopup::HideUIAnimation(std::function<void()> onClosed) {
    slide.kill();
    fade.kill();
    slidingOut = true;
    if (platform::Image* layer = dim.get()) {
        layer->setAlpha(0.0f);
        layer->object().setActive(false);
    }
    // Holds a handle instead of this, since the popup may be gone when the slide ends; onClosed
    // runs in either case.
    auto done = [self = handle<UIPopup>(), onClosed = std::move(onClosed)] {
        if (UIPopup* popup = self.get()) {
            popup->slidingOut = false;
            popup->object().setActive(false);
        }
        if (onClosed)
            onClosed();
    };
    platform::RectTransform* panel = main.get();
    // With no panel there is no slide to wait for, so the window hides and onClosed runs before
    // this call returns.
    if (!panel) {
        done();
        return;
    }
    slide = platform::tween::anchorPosX(*panel, kHiddenX, kSlideSeconds)
                .ease(platform::Ease::Linear)
                .unscaled()
                .onComplete(std::move(done));
}

} // namespace morvane
