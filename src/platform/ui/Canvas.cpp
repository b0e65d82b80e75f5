/*
 * Fits root canvases to their screen area, lists what is drawn in order, and drives the layout
 * pass. refresh takes the area and scaleFactor and turns them into a position, a scale and a
 * rectangle in reference units; nested canvases are left alone and borrow the root's factor.
 * ForceUpdateCanvases refreshes the canvases first, then rebuilds the containers inside them, and
 * uses the shared layout epoch to tell whether another pass is needed.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/services/PresentationHooks.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace morvane::platform {

// The rectangle has to exist before refresh, which sizes it only if it is there.
void Canvas::Awake() {
    ensurePresentationHooks();
    if (!getComponent<RectTransform>())
        object().addComponent<RectTransform>();
    refresh();
}

Camera* Canvas::worldCamera() const {
    return camera_.get();
}
// Held by handle, so a destroyed camera reads as null and the canvas falls back to the whole
// screen.
void Canvas::setWorldCamera(Camera* camera) {
    camera_ = Handle<Camera>(camera);
    detail::layoutChanged();
}

// A disabled canvas among the ancestors counts too.
bool Canvas::isRootCanvas() const {
    for (Object* p = object().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>())
            return false;
    return true;
}

namespace {

Rect screenArea(const Canvas& c) {
    if (c.renderMode() == RenderMode::ScreenSpaceCamera)
        if (const Camera* cam = c.worldCamera())
            return cam->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

} // namespace

// At 2160 x 1920 the width ratio is 2 and the height ratio 1: match 0 gives 2, match 1 gives 1,
// and 0.5 gives about 1.41, the geometric mean.
float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        if (Canvas* root = Canvas::of(object()))
            return root->scaleFactor();
    }
    const Rect area = screenArea(*this);
    // An empty area would send log2 to minus infinity, and refresh divides by this factor.
    if (area.width <= 0 || area.height <= 0)
        return 1.0f;
    const float logW = std::log2(area.width / kReferenceWidth);
    const float logH = std::log2(area.height / kReferenceHeight);
    return std::exp2(logW + (logH - logW) * std::clamp(match_, 0.0f, 1.0f));
}

void Canvas::refresh() {
    if (!isRootCanvas())
        return;
    // Its world place comes through its parents: moving them moves it out of place.
    for (Object* p = object().parent(); p; p = p->parent())
        p->transform().markReadByLayout();
    RectTransform* rt = getComponent<RectTransform>();
    const Rect area = screenArea(*this);
    const float s = scaleFactor();
    // Centre of the area, to agree with the centred pivot set below.
    transform().setPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f});
    transform().setLocalScale({s, s, 1.0f});
    if (rt) {
        // Both anchors meet in one point, so the parent's size adds nothing to the rectangle.
        // Dividing by the scale gives reference units: 2160 x 1920 at factor 2 becomes 1080 x 960.
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0.5f, 0.5f});
        rt->setSizeDelta({area.width / s, area.height / s});
    }
}

// Uses the transform as refresh last left it, so a screen change shows here only after a refresh.
Rect Canvas::safeArea() const {
    const Rect safe = Screen::safeArea();
    const Vector3 bl = transform().inverseTransformPoint({safe.x, safe.y, 0});
    const Vector3 tr = transform().inverseTransformPoint({safe.xMax(), safe.yMax(), 0});
    return {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

// Keeps climbing after a match, so the topmost canvas wins over nested ones. The object itself is
// included.
Canvas* Canvas::of(const Object& o) {
    Canvas* found = nullptr;
    for (const Object* p = &o; p; p = p->parent())
        if (Canvas* c = p->getComponent<Canvas>())
            found = c;
    return found;
}

namespace {

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent())
        ++d;
    return d;
}

} // namespace

namespace {

// An inactive object hides its whole subtree, while a disabled graphic hides only itself. Parents
// come before children, so children are drawn over them.
void collectGraphics(const Object& o, std::vector<Graphic*>& out) {
    if (!o.activeSelf() || o.markedForDestroy())
        return;
    for (Graphic* g : o.getComponents<Graphic>())
        if (g->enabled())
            out.push_back(g);
    for (const Object* c : o.children())
        collectGraphics(*c, out);
}

} // namespace

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Runtime::Instance().findObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas())
            roots.push_back(c);
    // Stable, so canvases with equal order stay as they were found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return roots;
}

// Nested canvases are walked as part of their root's tree; their own sorting order plays no part.
std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (const Canvas* c : RootsInDrawOrder())
        collectGraphics(c->object(), out);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    // The layout epoch when the last pass ended having changed nothing, 0 while unsettled.
    static uint64_t settledAt = 0;
    Runtime& rt = Runtime::Instance();
    const std::vector<LayoutGroup*> groups = rt.findObjectsOfType<LayoutGroup>();
    const std::vector<ContentSizeFitter*> fitters = rt.findObjectsOfType<ContentSizeFitter>();
    bool settingsChanged = false;
    // No short circuit: each group and fitter is asked even after one has answered yes.
    for (LayoutGroup* g : groups)
        settingsChanged |= g->settingsChanged();
    for (ContentSizeFitter* f : fitters)
        settingsChanged |= f->settingsChanged();
    if (!settingsChanged && settledAt == detail::layoutEpoch)
        return;
    const uint64_t before = detail::layoutEpoch;
    for (Canvas* c : rt.findObjectsOfType<Canvas>())
        c->refresh();
    // Sizes come from the children, so the deepest containers go first.
    std::vector<Object*> containers;
    for (LayoutGroup* g : groups)
        containers.push_back(&g->object());
    // An object with both a group and a fitter is rebuilt once.
    for (ContentSizeFitter* f : fitters)
        if (std::find(containers.begin(), containers.end(), &f->object()) == containers.end())
            containers.push_back(&f->object());
    std::stable_sort(containers.begin(), containers.end(),
                     [](const Object* a, const Object* b) { return depthOf(*a) > depthOf(*b); });
    for (Object* o : containers)
        rebuildLayoutImmediate(*o);
    // If the pass moved the epoch from 7 to 9, this stores 0 and the next call runs again; if that
    // one leaves it at 9, 9 is stored and later calls return early until something changes.
    settledAt = detail::layoutEpoch == before ? before : 0;
}

} // namespace morvane::platform
