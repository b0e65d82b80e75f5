#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/LayoutEpoch.h"
#include "platform/Vector.h"
#include "platform/render/Screen.h"

namespace morvane::platform {

class Camera;
class Graphic;
class Object;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The top of a UI tree. A root canvas covers its screen area (the whole screen for an
// overlay, its camera's viewport otherwise) and scales the reference resolution (portrait
// 1080 x 1920) to it; its content is laid out in reference units.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    void Awake() override;

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode) { renderMode_ = mode, detail::layoutChanged(); }
    Camera* worldCamera() const;
    void setWorldCamera(Camera* camera);
    // Blend between matching the reference width (0) and height (1), in log space.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = m, detail::layoutChanged(); }
    float scaleFactor() const;
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool readByLayout() const override { return true; }
    bool isRootCanvas() const;

    // The screen's safe area in this canvas's local units (origin at the canvas centre).
    Rect safeArea() const;

    // Places the canvas on its screen area and sizes its rectangle.
    void refresh();

    // The enabled root canvases on active objects, back to front (by sorting order, then
    // creation order).
    static std::vector<Canvas*> RootsInDrawOrder();
    // What the front end draws: every enabled graphic on an active object of the root
    // canvases, back to front (canvases by sorting order, then children in sibling order).
    static std::vector<Graphic*> GraphicsInDrawOrder();

    // Every canvas is refreshed and every layout group and size fitter rebuilt, deepest first.
    // The pass is skipped when nothing it reads has changed since a pass that changed nothing
    // (that one would change nothing either).
    static void ForceUpdateCanvases();
    // The root canvas above an object, or null.
    static Canvas* of(const Object& o);

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> camera_;
    float match_ = 0.0f;
    int sortingOrder_ = 0;
};

} // namespace morvane::platform
