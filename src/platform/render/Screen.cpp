/*
 * Keeps the screen size, safe area and requested resolution in one shared instance. SetSize
 * changes the current size, while RequestResolution just stores the request.
 */
#include "platform/render/Screen.h"

#include "platform/ProcessInstance.h"

namespace morvane::platform {

Screen& Screen::Instance() {
    return ProcessInstance<Screen>::Get("Screen");
}

void Screen::ResetForTests() {
    if (Screen* live = ProcessInstance<Screen>::Peek())
        *live = Screen();
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    // Must be worked out before the size changes: a safe area covering the whole old screen
    // follows the new size, and a smaller one is kept as it is.
    const bool wholeSafe = safeArea_ == Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    width_ = width;
    height_ = height;
    detail::layoutChanged();
    if (wholeSafe)
        safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::RequestResolution(int width, int height, bool fullScreen) {
    requestedWidth_ = width;
    requestedHeight_ = height;
    requestedFullScreen_ = fullScreen;
}

} // namespace morvane::platform
