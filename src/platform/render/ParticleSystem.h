#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace morvane::platform {

// Timing model of a particle effect (the front end draws it): it emits for `duration`
// seconds (for ever when looping), and its last particles live `lifetime` seconds more. The
// stop callback runs once, when the last particle is gone.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    float lifetime = 0.0f;
    bool looping = false;
    bool playOnAwake = false;

    void Awake() override;

    void play();
    // Stops emitting; what is out lives on unless `clear`.
    void stop(bool clear = false);
    // Emitting.
    bool isPlaying() const { return emitting_; }
    // Emitting or with particles still out.
    bool isAlive() const { return emitting_ || lingering_ > 0; }

    float simulationSpeed() const { return speed_; }
    // Finite and >= 0; anything else is refused with a warning (false).
    bool setSimulationSpeed(float speed);
    bool useUnscaledTime() const { return unscaled_; }
    void setUseUnscaledTime(bool on) { unscaled_ = on; }
    void setStopCallback(std::function<void()> f) { onStopped_ = std::move(f); }

    // Seconds of emission so far in this play.
    double time() const { return elapsed_; }

    void step(float scaledDelta, float unscaledDelta);
    // Every active system, in creation order (the tweens step).
    static void StepAll(float scaledDelta, float unscaledDelta);

private:
    void finishEmitting();

    bool emitting_ = false;
    double elapsed_ = 0;
    double lingering_ = 0; // seconds left for particles already out
    bool pendingStop_ = false;
    float speed_ = 1.0f;
    bool unscaled_ = false;
    std::function<void()> onStopped_;
};

struct ParticlePlay {
    int64_t frame = 0;
    std::string object;
};

// Every play of every system, in order (tests read it).
class ParticleLog {
public:
    static ParticleLog& Instance();
    static void ResetForTests();
    void record(const std::string& object);
    const std::vector<ParticlePlay>& plays() const { return plays_; }

private:
    std::vector<ParticlePlay> plays_;
};

} // namespace morvane::platform
