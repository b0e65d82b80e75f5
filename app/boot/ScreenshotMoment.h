#pragma once
#include <optional>
#include <string>
#include <vector>

namespace morvane {

// The moment a window run takes its picture itself: once the game has logged a line with each
// of the fragments in turn, and then `afterSeconds` of the game's unscaled time have passed.
// Read after each frame: the picture is never of the frame in which the last line was logged,
// so every change that line announced has been drawn. Wall-clock time never enters it, so a
// slow machine takes the same picture, only later.
class ScreenshotMoment {
public:
    ScreenshotMoment(std::vector<std::string> fragments, double afterSeconds);
    // Starts watching the log; lines logged before do not count.
    void Start() const;
    // After a frame that ended at `unscaledTime`: whether this frame is the picture.
    bool Due(double unscaledTime);
    // What the run was still waiting for, for the message when the moment never came.
    std::string Waiting() const;

private:
    std::vector<std::string> fragments_;
    double afterSeconds_;
    std::optional<double> seenAt_;
};

} // namespace morvane
