/*
 * Times a particle system through emission, a tail for the last particles and a stop callback.
 * play() resets this state, joins a shared running list and records the play in ParticleLog.
 * StepAll steps the listed systems and then keeps those still emitting or waiting for their stop.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ProcessInstance.h"
#include "platform/Runtime.h"
#include "platform/render/RunningList.h"
#include "platform/services/FrameStamp.h"
#include "platform/services/PresentationHooks.h"

namespace morvane::platform {
namespace {
detail::RunningList<ParticleSystem>& running() {
    static detail::RunningList<ParticleSystem> list;
    return list;
}
} // namespace

void ParticleSystem::Awake() {
    ensurePresentationHooks();
    if (playOnAwake)
        play();
}

void ParticleSystem::play() {
    emitting_ = true;
    elapsed_ = 0;
    lingering_ = 0;
    pendingStop_ = false;
    running().add(*this);
    ParticleLog::Instance().record(object().name());
}

void ParticleSystem::finishEmitting() {
    emitting_ = false;
    lingering_ = lifetime > 0 ? lifetime : 0.0;
    // Makes step() deliver the callback even when lifetime is 0 and there is no tail to wait for.
    pendingStop_ = true;
}

void ParticleSystem::stop(bool clear) {
    if (!isAlive())
        return;
    finishEmitting();
    // Ends the tail but not the pending stop, so the callback comes from the next step() and not
    // from inside this call.
    if (clear)
        lingering_ = 0;
}

bool ParticleSystem::setSimulationSpeed(float speed) {
    // NaN compares false with < 0, so the finite test is needed to catch it. A speed of 0 is
    // accepted and freezes the clock.
    if (!std::isfinite(speed) || speed < 0.0f) {
        Log::Write(LogLevel::Warning, "ParticleSystem " + object().name() + ": simulation speed refused (" +
                                          std::to_string(speed) + ")");
        return false;
    }
    speed_ = speed;
    return true;
}

void ParticleSystem::step(float scaledDelta, float unscaledDelta) {
    const double dt = static_cast<double>(unscaled_ ? unscaledDelta : scaledDelta) * speed_;
    if (emitting_) {
        elapsed_ += dt;
        if (looping || elapsed_ < duration)
            return;
        finishEmitting();
        // With duration 1, lifetime 0.5 and a step from 0.9 to 1.2, the tail left is 0.3, so the
        // stop does not drift with the frame length.
        lingering_ -= elapsed_ - duration; // the part of this step past the end
    } else if (pendingStop_) {
        lingering_ -= dt;
    }
    if (pendingStop_ && lingering_ <= 0) {
        lingering_ = 0;
        // State is settled before the callback, so a play() inside it is not overwritten and
        // StepAll keeps the system listed.
        pendingStop_ = false;
        if (onStopped_)
            onStopped_();
    }
}

void ParticleSystem::StepAll(float scaledDelta, float unscaledDelta) {
    // activeNow() returns a separate list, so callbacks may start systems during the loop; one
    // newly listed gets its first step in the next call.
    for (const Handle<ParticleSystem>& h : running().activeNow())
        if (ParticleSystem* p = h.get(); p && p->enabled())
            p->step(scaledDelta, unscaledDelta);
    running().keepOnly([](const ParticleSystem& p) { return p.emitting_ || p.pendingStop_; });
}

ParticleLog& ParticleLog::Instance() {
    return ProcessInstance<ParticleLog>::Get("ParticleLog");
}

void ParticleLog::ResetForTests() {
    if (ParticleLog* live = ProcessInstance<ParticleLog>::Peek())
        live->plays_.clear();
}

void ParticleLog::record(const std::string& object) {
    plays_.push_back({recordFrame(), object});
}

} // namespace morvane::platform
