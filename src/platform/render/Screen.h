#pragma once
#include "platform/LayoutEpoch.h"
#include "platform/Vector.h"

namespace morvane::platform {

// A rectangle with its origin at the bottom-left (screen pixels, or normalised viewport units).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

// The screen in pixels, origin bottom-left. Headless it is 1080 x 1920 with the whole screen
// safe; the desktop front end sets the window's size.
class Screen {
public:
    static Screen& Instance();
    static void ResetForTests();

    static int width() { return Instance().width_; }
    static int height() { return Instance().height_; }
    static Rect safeArea() { return Instance().safeArea_; }

    // The front end reports what it has.
    void SetSize(int width, int height);
    void SetSafeArea(const Rect& area) { safeArea_ = area, detail::layoutChanged(); }

    // A requested resolution is kept for the front end, which resizes the window.
    void RequestResolution(int width, int height, bool fullScreen);
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }
    bool requestedFullScreen() const { return requestedFullScreen_; }

private:
    int width_ = 1080;
    int height_ = 1920;
    Rect safeArea_{0, 0, 1080, 1920};
    int requestedWidth_ = 0;
    int requestedHeight_ = 0;
    bool requestedFullScreen_ = false;
};

} // namespace morvane::platform
