/*
 * Picks the frame for an automatic picture: Start hands the fragments to the log, Due compares the
 * log's count with the list each frame, and Waiting words what was still missing.
 */
#include "boot/ScreenshotMoment.h"

#include "platform/Log.h"

namespace morvane {

ScreenshotMoment::ScreenshotMoment(std::vector<std::string> fragments, double afterSeconds)
    : fragments_(std::move(fragments)), afterSeconds_(afterSeconds) {}

void ScreenshotMoment::Start() const {
    platform::Log::Watch(fragments_);
}

bool ScreenshotMoment::Due(double unscaledTime) {
    if (!seenAt_) {
        if (platform::Log::WatchedSeen() < fragments_.size())
            return false;
        // Even with afterSeconds_ at 0, the earliest true answer is the following call.
        seenAt_ = unscaledTime;
        return false;
    }
    return unscaledTime - *seenAt_ >= afterSeconds_;
}

std::string ScreenshotMoment::Waiting() const {
    const size_t seen = platform::Log::WatchedSeen();
    if (seen >= fragments_.size())
        return "the picture was due after " + std::to_string(afterSeconds_) + " s more";
    return "the log never said \"" + fragments_[seen] + "\" (" + std::to_string(seen) + " of " +
           std::to_string(fragments_.size()) + " lines seen)";
}

} // namespace morvane
