/*
 * Advances the state each animator is playing and reports its end. play() restarts the clock and
 * enters the animator in a shared running list; StepAll steps the listed ones and then drops those
 * that are complete.
 */
#include "platform/render/Animator.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/render/RunningList.h"
#include "platform/services/PresentationHooks.h"

namespace morvane::platform {
namespace {
detail::RunningList<Animator>& playing() {
    static detail::RunningList<Animator> list;
    return list;
}
} // namespace

bool Animator::play(std::string_view state) {
    ensurePresentationHooks(); // the tweens step drives the animators
    if (!hasState(state)) {
        Log::Write(LogLevel::Warning, "Animator " + object().name() + ": no state " + std::string(state));
        return false;
    }
    current_ = std::string(state);
    elapsed_ = 0;
    complete_ = false;
    playing().add(*this);
    return true;
}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end())
        return 0.0f;
    // A state without a positive length counts as finished, which also keeps the division below
    // from dividing by zero.
    if (it->second <= 0)
        return 1.0f;
    const float n = elapsed_ / it->second;
    return n > 1.0f ? 1.0f : n;
}

void Animator::step(float scaledDelta) {
    if (current_.empty() || complete_)
        return;
    elapsed_ += scaledDelta;
    auto it = states_.find(current_);
    if (it != states_.end() && elapsed_ >= it->second) {
        // Set before the callback, so a play() made inside it can clear the flag again and keep
        // the new state running.
        complete_ = true;
        if (onComplete_)
            onComplete_(current_);
    }
}

void Animator::StepAll(float scaledDelta) {
    for (const Handle<Animator>& h : playing().activeNow())
        if (Animator* a = h.get(); a && a->enabled())
            a->step(scaledDelta);
    // Runs after the steps, so an animator restarted by its callback stays listed. Disabled ones
    // stay too and later go on from where they stopped.
    playing().keepOnly([](const Animator& a) { return !a.current_.empty() && !a.complete_; });
}

} // namespace morvane::platform
