#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class ParticleSystem;
}

namespace morvane {

// Lets a particle effect run at real-time speed whatever the game speed: its simulation
// speed is 1 / the time scale. While the time scale is 0 the last finite speed is kept.
class ParticleIgnoreTimeScale : public platform::Component {
public:
    platform::Handle<platform::ParticleSystem> particleSystem;

    void Update() override;

    // The speed for a time scale, or `previous` when the scale gives no finite speed.
    static float SpeedFor(float timeScale, float previous);
};

} // namespace morvane
