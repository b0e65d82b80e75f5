/*
 * Turns test actions into queued input and then steps frames so that it takes effect. Pointer
 * gestures go through Input at screen points, while typing, sliders and scrolling queue a closure
 * on the EventSystem that changes the widget directly. The static readers only look at components
 * and step nothing.
 */
#include "UiDriver.h"

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

using namespace morvane::platform;

namespace morvane::test {

Vector2 UiDriver::screenPoint(const Object& widget) {
    if (const RectTransform* rt = widget.getComponent<RectTransform>()) {
        // Corners 0 and 2 are opposite, so their midpoint is the centre: (10, 20) and (30, 60)
        // give (20, 40). Without a RectTransform, the object's position is used as screen
        // coordinates unchanged.
        const auto c = rt->worldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    const Vector3 p = widget.transform().position();
    return {p.x, p.y};
}

void UiDriver::clickAt(const Vector2& screen) {
    Input::QueuePointerDown(screen);
    Input::QueuePointerUp(screen);
    step_();
}

void UiDriver::longPress(const Object& widget, int frames) {
    const Vector2 p = screenPoint(widget);
    Input::QueuePointerDown(p);
    step_();
    // The press already took one frame, so frames = 3 adds two here and releases in a fourth.
    // Values below 1 act like 1.
    for (int i = 1; i < frames; ++i)
        step_();
    Input::QueuePointerUp(p);
    step_();
}

void UiDriver::dragAndDrop(const Vector2& from, const Vector2& to, int moves) {
    Input::QueuePointerDown(from);
    step_();
    // At least one move is made, which also avoids dividing by zero. With 4 moves f runs 0.25,
    // 0.5, 0.75, 1, so the pointer reaches the target before the release; the whole drag takes
    // moves + 2 frames.
    moves = moves < 1 ? 1 : moves;
    for (int i = 1; i <= moves; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        Input::QueuePointerMove(from + (to - from) * f);
        step_();
    }
    Input::QueuePointerUp(to);
    step_();
}

void UiDriver::type(InputField& field, std::string_view text, bool submit) {
    click(field.object());
    // The closure runs in a later step, so it holds a handle that is checked again there, and its
    // own copy of the text instead of the caller's view.
    Handle<InputField> h = field.handle<InputField>();
    std::string copy(text);
    EventSystem::Instance().QueueAction([h, copy, submit] {
        if (InputField* f = h.get()) {
            f->typeText(copy);
            if (submit)
                f->endEdit();
        }
    });
    step_();
}

void UiDriver::setSlider(Slider& slider, float value) {
    Handle<Slider> h = slider.handle<Slider>();
    EventSystem::Instance().QueueAction([h, value] {
        // Setting the value bypasses hit testing, so the check for an interactable slider has to
        // be made here.
        if (Slider* s = h.get(); s && s->isInteractable())
            s->setValue(value);
    });
    step_();
}

void UiDriver::scrollTo(ScrollView& view, float verticalNormalized) {
    Handle<ScrollView> h = view.handle<ScrollView>();
    EventSystem::Instance().QueueAction([h, verticalNormalized] {
        if (ScrollView* s = h.get())
            s->setVerticalNormalizedPosition(verticalNormalized);
    });
    step_();
}

std::string UiDriver::labelText(const Object& o) {
    const Label* l = o.getComponentInChildren<Label>(true);
    // An empty result can mean no label or a label without text.
    return l ? l->text() : std::string();
}

bool UiDriver::visible(const Object& o) {
    if (!o.activeInHierarchy())
        return false;
    // An object without a Graphic counts as visible once it is active. Being covered or off screen
    // is not considered.
    if (const Graphic* g = o.getComponent<Graphic>())
        return g->enabled() && g->effectiveAlpha() > 0.0f;
    return true;
}

Color UiDriver::colour(const Object& o) {
    // A Graphic takes precedence over a SpriteRenderer. With neither, the clear colour is
    // returned, which looks the same as a widget of that colour.
    if (const Graphic* g = o.getComponent<Graphic>())
        return g->color();
    if (const SpriteRenderer* s = o.getComponent<SpriteRenderer>())
        return s->color;
    return Color::clear();
}

std::string UiDriver::spriteName(const Object& o) {
    if (const Image* i = o.getComponent<Image>())
        return i->spriteName();
    if (const SpriteRenderer* s = o.getComponent<SpriteRenderer>())
        return s->spriteName();
    return {};
}

} // namespace morvane::test
