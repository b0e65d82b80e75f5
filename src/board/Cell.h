#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane::platform {
class Label;
class ParticleSystem;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

// The background of one visible cell, with the flash where a block vanishes and the explosion
// of a move.
class Cell : public platform::Component {
public:
    platform::Handle<platform::Label> txtCoord;
    platform::ObjectHandle srFxTeleport; // inactive while no flash runs
    platform::Handle<platform::ParticleSystem> fxExplosion;
    int row = 0;
    int col = 0;

    void Init(int row, int col);
    // Starts the flash, replacing one that still runs.
    void ShowFx();
    void HideFx();
    void ShowFxExplosion();
    bool IsFlashing() const { return _coroutine.running(); }

    static void Build(platform::Object& target, const platform::TemplateFields& fields);

private:
    platform::Co CoShowFx();
    platform::Routine _coroutine;
};

// Turns the flash picture about the screen axis.
class FxTeleporing : public platform::Component {
public:
    float rotSpeed = 10.0f; // degrees per second
    void Update() override;
};

// Removes a particle effect object once all its particles have finished.
class ParticleCleanup : public platform::Component {
public:
    void Start() override;
    void Update() override;
    bool IsAnyParticlePlaying() const;

private:
    std::vector<platform::Handle<platform::ParticleSystem>> particleSystems;
};

} // namespace morvane
