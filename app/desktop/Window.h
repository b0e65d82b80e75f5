#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Vector.h"

namespace morvane::desktop {

// The desktop front end: an SDL2 window in portrait that pumps mouse, touch and keys into
// the platform's input queue (typing into the focused input field, the first gamepad into the
// controller actions), steps the runtime on the measured frame time, draws the models and
// plays the audio model. Open it before the game boots, so that texts are measured with
// the real fonts from the first layout.
class DesktopWindow {
public:
    // Null (with the reason printed) when no window can be made here.
    static std::unique_ptr<DesktopWindow> Open();
    ~DesktopWindow();

    struct RunResult {
        long frames = 0;
        bool screenshotWritten = false;
    };
    // Runs until a quit request (the window's close button included), `maxFrames` frames
    // (none when negative) or, after a frame, `done` answers true. With a screenshot path, the
    // last frame drawn is written there: as PNG when the name ends in ".png", otherwise as BMP.
    // With `shotDue`, asked after each frame, the picture is that of the first frame it answers
    // true for, and the run ends with it; a run that ends before writes none.
    RunResult Run(long maxFrames, const std::string& screenshotPath, const std::function<bool()>& done = {},
                  const std::function<bool()>& shotDue = {});

    struct Impl;

private:
    explicit DesktopWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The keys the game reads, from an SDL key symbol and scan code (the back quote by its place
// on the keyboard, whatever the layout prints on it).
std::optional<platform::KeyCode> keyFromSdl(int sym, int scancode);
// The part of the drawable (in its pixels, y down) that shows the game: the layout's portrait
// aspect (the reference 1080 x 1920) as large as fits, centred, with bars around it.
struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ViewRect&) const = default;
};
ViewRect fitView(int pixelsW, int pixelsH);
// A point in window coordinates (y down) to the platform's screen pixels (y up, origin at the
// view's bottom-left corner), through the drawable's own size on high-density displays.
platform::Vector2 windowToScreen(float x, float y, int windowW, int windowH, int pixelsW, int pixelsH,
                                 const ViewRect& view);
// The pointer's path between two frames in steps the game can follow: from `from` to `to` in
// equal steps no longer than `maxStep`, the last one at `to`.
std::vector<platform::Vector2> pointerSteps(platform::Vector2 from, platform::Vector2 to, float maxStep);

} // namespace morvane::desktop
