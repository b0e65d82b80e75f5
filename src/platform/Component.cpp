/*
 * Switches a component on and off, hosts its routines and hands its destruction to the runtime.
 * The enabled flag changes at once, while the enable and disable notifications go through the
 * runtime and need a component that has woken on an active object. Delayed and repeating calls are
 * small coroutines started through StartRoutine like any other.
 */
#include "platform/Component.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace morvane::platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    return object_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !dying_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on || dying_)
        return;
    enabled_ = on;
    // Comes before the early return, so the change is also reported for a component that is not
    // awake or whose object is inactive.
    detail::layoutChanged();
    if (!awoken_ || !object_->activeInHierarchy())
        return;
    Runtime& rt = Runtime::Instance();
    if (on && !enableNotified_)
        rt.enableComponent(*this);
    else if (!on && enableNotified_)
        rt.disableComponent(*this);
}

Routine Component::StartRoutine(Co co) {
    return detail::startRoutine(*this, std::move(co));
}

void Component::StopAllRoutines() {
    detail::stopRoutinesOf(this);
}

namespace {
Co invokeAfter(std::function<void()> fn, double delay) {
    co_await seconds(delay);
    fn();
}
Co invokeRepeating(std::function<void()> fn, double delay, double period) {
    co_await seconds(delay);
    for (;;) {
        fn();
        co_await seconds(period);
    }
}
} // namespace

Routine Component::Invoke(std::function<void()> fn, double delay) {
    return StartRoutine(invokeAfter(std::move(fn), delay));
}

Routine Component::InvokeRepeating(std::function<void()> fn, double delay, double period) {
    // Written as a negation so that NaN is refused along with zero and negative periods.
    if (!(period > 0.0)) {
        Log::Write(LogLevel::Error, "A repeating call needs a positive period");
        return {};
    }
    return StartRoutine(invokeRepeating(std::move(fn), delay, period));
}

void Component::destroy() {
    if (dying_)
        return;
    Runtime::Instance().markForDestroy(*this);
}

} // namespace morvane::platform
