/*
 * Works out a UI rectangle on demand from the parent's rectangle, the anchors, the pivot and the
 * size delta; nothing is cached, so a size query climbs the chain of parent rectangles. The
 * anchored position is not stored either: it is the local position minus an anchor reference
 * point. A setter that moves this point therefore reads the anchored position first and writes it
 * back afterwards. The free functions at the end map screen and world points into a rectangle's
 * local space, and the hit test relies on the first of them.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace morvane::platform {

RectTransform* RectTransform::parentRect() const {
    Object* p = object().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

// The pivot picks the point between the two anchors. With a parent 200 wide and centred on its
// pivot (left edge at -100), anchors 0 to 1 and pivot 0.25 give x = -100 + 0.25 * 200 = -50.
// Without a parent rectangle the reference is the origin.
Vector2 RectTransform::anchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent)
        return {};
    const Rect pr = parent->rect();
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& lp = transform().localPosition();
    return Vector2{lp.x, lp.y} - anchorReference();
}

void RectTransform::setAnchoredPosition(const Vector2& p) {
    // This is in the parent's local space, as the local position is; z is carried over unchanged.
    const Vector2 world = p + anchorReference();
    const Vector3& lp = transform().localPosition();
    transform().setLocalPosition({world.x, world.y, lp.z});
}

void RectTransform::setAnchorMin(const Vector2& a) {
    setAnchors(a, anchorMax_);
}
void RectTransform::setAnchorMax(const Vector2& a) {
    setAnchors(anchorMin_, a);
}

void RectTransform::setAnchors(const Vector2& min, const Vector2& max) {
    if (detail::sameBits(min, anchorMin_) && detail::sameBits(max, anchorMax_))
        return;
    detail::layoutChanged();
    // Must be read while the old anchors still stand. In a centred parent 200 wide, moving both x
    // anchors from 0.5 to 0 shifts the reference from 0 to -100, so an anchored x of 10 turns
    // local x from 10 into -90.
    const Vector2 keep = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    setAnchoredPosition(keep);
}

void RectTransform::setPivot(const Vector2& p) {
    if (detail::sameBits(p, pivot_))
        return;
    detail::layoutChanged();
    const Vector2 keep = anchoredPosition();
    pivot_ = p;
    setAnchoredPosition(keep);
}

// Anchors that are apart add a share of the parent's width: 200 wide, anchors 0 to 1 and a delta
// of -20 give 180. With equal anchors, or no parent, the delta is the whole width.
float RectTransform::width() const {
    const RectTransform* parent = parentRect();
    const float pw = parent ? parent->width() : 0.0f;
    return pw * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
}

float RectTransform::height() const {
    const RectTransform* parent = parentRect();
    const float ph = parent ? parent->height() : 0.0f;
    return ph * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
}

void RectTransform::setSize(const Vector2& size) {
    const RectTransform* parent = parentRect();
    const float pw = parent ? parent->width() : 0.0f;
    const float ph = parent ? parent->height() : 0.0f;
    // Solves width() and height() for the delta: a width of 180 under a 200 wide parent with
    // anchors 0 to 1 stores -20.
    setSizeDelta({size.x - pw * (anchorMax_.x - anchorMin_.x), size.y - ph * (anchorMax_.y - anchorMin_.y)});
}

Rect RectTransform::rect() const {
    const float w = width(), h = height();
    // The pivot is the local origin, so a width of 100 with pivot 0.5 starts at x = -50.
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.yMax(), 0}),
            t.transformPoint({r.xMax(), r.yMax(), 0}), t.transformPoint({r.xMax(), r.y, 0})};
}

bool RectTransform::containsScreenPoint(const Vector2& screen, const Camera* camera) const {
    Vector2 local;
    if (!screenPointToLocalPointInRectangle(*this, screen, camera, local))
        return false;
    return rect().contains(local);
}

bool screenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                        const Camera* camera, Vector2& local) {
    // UI trees live in screen pixels: a root canvas sits on its screen area (the whole
    // screen for an overlay, the camera's viewport otherwise) and scales by its factor.
    (void)camera;
    const Vector3 p = rect.transform().inverseTransformPoint({screen.x, screen.y, 0});
    // Written even when the result is false, so a caller must check the result before using it.
    local = {p.x, p.y};
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool worldToLocalPointInRectangle(const RectTransform& rect, const Vector3& world, const Camera& worldCamera,
                                  Vector2& local) {
    const Vector3 s = worldCamera.worldToScreenPoint(world);
    const Canvas* canvas = Canvas::of(rect.object());
    return screenPointToLocalPointInRectangle(rect, {s.x, s.y}, canvas ? canvas->worldCamera() : nullptr,
                                              local);
}

} // namespace morvane::platform
