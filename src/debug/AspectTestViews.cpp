/*
 * Fits test cameras to a fixed portrait aspect, by enlarging the orthographic size or by shrinking
 * the viewport, and recomputes the fit on each update. The arithmetic sits in static functions of
 * the two aspects, so the logging component can run the same formulas on screen sizes other than
 * the current one. A separate component forwards an animator's completion to an optional callback.
 */
#include "debug/AspectTestViews.h"

#include <string>

#include "foundation/core/Debug.h"
#include "foundation/screen/MyLetterBox.h"
#include "foundation/screen/ScreenMath.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"

namespace morvane {

float TestExpandView::HalfHeight(float a, float fixed) {
    // Up to the fixed aspect the half-width stays constant: with 0.5625, a 1080 x 2400 screen has
    // a = 0.45, giving 0.5625 / 0.45 * 5 = 6.25, and 6.25 * 0.45 = 5 * 0.5625.
    return a > fixed ? kHalfHeight : fixed / a * kHalfHeight;
}

void TestExpandView::AdjustCamera() {
    with(cam, [this](platform::Camera& camera) {
        camera.setRect({0, 0, 1, 1});
        camera.setOrthographicSize(HalfHeight(CurrentScreenAspect(), fixedAspectRatio));
    });
}

platform::Rect TestLetterBox::Viewport(float a, float fixed) {
    return MyLetterBox::LetterboxRect(a, fixed);
}

void TestLetterBox::Update() {
    with(cam, [this](platform::Camera& camera) {
        camera.setRect(Viewport(CurrentScreenAspect(), fixedAspectRatio));
    });
}

void AnimationEventReciever::Awake() {
    if (auto* animator = object().getComponent<platform::Animator>()) {
        // The animator keeps a handle, resolved at each completion, so its callback does not rely
        // on a raw this.
        platform::Handle<AnimationEventReciever> self = handle<AnimationEventReciever>();
        animator->setStateCompleteCallback(
            [self](const std::string&) { with(self, [](AnimationEventReciever& r) { r.OnComplete(); }); });
    }
}

void AnimationEventReciever::OnComplete() {
    if (onComplete)
        onComplete();
}

void AspectReport::Start() {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {
        {platform::Screen::width(), platform::Screen::height()}, {1080, 1920}, {1080, 2400}};
    constexpr float kFixed = 0.5625f;
    for (const Size& s : sizes) {
        const float a = float(s.width) / float(s.height);
        const platform::Rect r = TestLetterBox::Viewport(a, kFixed);
        Debug::Log(platform::format("{0} x {1}: letterbox ({2}, {3}, {4}, {5}), expanded half-height {6}",
                                    s.width, s.height, r.x, r.y, r.width, r.height,
                                    TestExpandView::HalfHeight(a, kFixed)));
    }
}

} // namespace morvane
