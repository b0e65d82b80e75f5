/*
 * Each update passes the particle system's current simulation speed as the fallback, so a scale
 * without a usable reciprocal changes nothing.
 */
#include "foundation/effects/ParticleIgnoreTimeScale.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/render/ParticleSystem.h"

namespace morvane {

float ParticleIgnoreTimeScale::SpeedFor(float timeScale, float previous) {
    // The negated test also catches NaN.
    if (!(timeScale > 0))
        return previous;
    const float speed = 1.0f / timeScale;
    // A tiny positive scale can overflow to infinity.
    return std::isfinite(speed) ? speed : previous;
}

void ParticleIgnoreTimeScale::Update() {
    platform::ParticleSystem* particles = particleSystem.get();
    if (!particles)
        return;
    const float speed = SpeedFor(platform::Time::timeScale(), particles->simulationSpeed());
    if (speed != particles->simulationSpeed())
        particles->setSimulationSpeed(speed);
}

} // namespace morvane
