#pragma once
#include "platform/Component.h"
#include "platform/Vector.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Listeners.h"

namespace morvane::platform {

class RectTransform;

// A viewport over a content rectangle (its cells are the content's children, usually placed
// by a layout group). The normalised position is 0..1 per axis: x 0 shows the left edge,
// y 1 shows the top. Dragging moves the content; the position is always kept in range.
class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content() const;
    void setContent(RectTransform* content);
    // The visible area; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport);
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    void setVertical(bool on) { vertical_ = on; }

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(const Vector2& n);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);

    Listeners<Vector2>& onValueChanged() { return onValueChanged_; }
    Listeners<PointerEventData&>& onBeginDrag() { return onBeginDrag_; }
    Listeners<PointerEventData&>& onEndDrag() { return onEndDrag_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    Vector2 overflow() const; // how far the content exceeds the viewport, per axis
    void placeContent(const Vector2& n);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    Vector2 position_{0.0f, 1.0f};
    Listeners<Vector2> onValueChanged_;
    Listeners<PointerEventData&> onBeginDrag_;
    Listeners<PointerEventData&> onEndDrag_;
};

} // namespace morvane::platform
