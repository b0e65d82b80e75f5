/*
 * Scrolls a content rectangle behind a viewport and reports its position as 0..1 per axis. The
 * content's anchored position is the live state, and normalised values are computed from it and
 * from the overflow, the amount by which the content exceeds the viewport. A stored position
 * stands in on an axis that has no overflow, where nothing can be computed. Drags and the position
 * setters both compare the position before and after the move and call the listeners only on a
 * change.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace morvane::platform {

RectTransform* ScrollView::content() const {
    return content_.get();
}

void ScrollView::setContent(RectTransform* content) {
    content_ = Handle<RectTransform>(content);
    if (content) {
        // Content hangs from the viewport's top-left corner.
        content->setAnchors({0, 1}, {0, 1});
        content->setPivot({0, 1});
        placeContent(position_);
    }
}

RectTransform* ScrollView::viewport() const {
    if (RectTransform* v = viewport_.get())
        return v;
    return getComponent<RectTransform>();
}

void ScrollView::setViewport(RectTransform* viewport) {
    viewport_ = Handle<RectTransform>(viewport);
}

Vector2 ScrollView::overflow() const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v)
        return {};
    return {std::max(0.0f, c->width() - v->width()), std::max(0.0f, c->height() - v->height())};
}

Vector2 ScrollView::normalizedPosition() const {
    const RectTransform* c = content();
    if (!c)
        return position_;
    // With content 300 high in a viewport of 100 the overflow is 200, so an anchored y of 50 reads
    // as 1 - 50 / 200 = 0.75. placeContent does the reverse: (1 - 0.75) * 200 = 50.
    const Vector2 over = overflow();
    const Vector2 p = c->anchoredPosition();
    // Content x moves left (negative) to show the right; y moves up (positive) to show the bottom.
    const float nx = over.x > 0 ? std::clamp(-p.x / over.x, 0.0f, 1.0f) : position_.x;
    const float ny = over.y > 0 ? std::clamp(1.0f - p.y / over.y, 0.0f, 1.0f) : position_.y;
    return {nx, ny};
}

void ScrollView::placeContent(const Vector2& n) {
    RectTransform* c = content();
    if (!c)
        return;
    const Vector2 over = overflow();
    c->setAnchoredPosition({-n.x * over.x, (1.0f - n.y) * over.y});
}

void ScrollView::setNormalizedPosition(const Vector2& n) {
    const Vector2 before = normalizedPosition();
    // A NaN or infinite axis keeps its present value; clamp alone would let NaN through.
    const Vector2 next{std::isfinite(n.x) ? std::clamp(n.x, 0.0f, 1.0f) : before.x,
                       std::isfinite(n.y) ? std::clamp(n.y, 0.0f, 1.0f) : before.y};
    // Stored before reading back, since normalizedPosition falls back on it where the content
    // fits.
    position_ = next;
    placeContent(next);
    const Vector2 after = normalizedPosition();
    if (!(after == before))
        onValueChanged_.invoke(after);
}

void ScrollView::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}
void ScrollView::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    onBeginDrag_.invoke(e);
}

void ScrollView::OnDrag(PointerEventData& e) {
    RectTransform* c = content();
    if (!c)
        return;
    const Canvas* canvas = Canvas::of(object());
    // Turns the pointer's movement into canvas units: 30 pixels at a factor of 2 move the content
    // by 15.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const Vector2 over = overflow();
    Vector2 p = c->anchoredPosition();
    if (horizontal_)
        p.x = std::clamp(p.x + e.delta.x / scale, -over.x, 0.0f);
    if (vertical_)
        p.y = std::clamp(p.y + e.delta.y / scale, 0.0f, over.y);
    const Vector2 before = normalizedPosition();
    c->setAnchoredPosition(p);
    const Vector2 after = normalizedPosition();
    // Stored before the listeners run, so one that asks for the position gets the new one.
    position_ = after;
    if (!(after == before))
        onValueChanged_.invoke(after);
}

void ScrollView::OnEndDrag(PointerEventData& e) {
    onEndDrag_.invoke(e);
}

} // namespace morvane::platform
