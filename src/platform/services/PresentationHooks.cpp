/*
 * Adds the per-frame work of audio, input, tweens, particles, animators and canvases to named
 * steps of the runtime's frame. The hooks capture nothing and look up their singleton when they
 * run, so no pointer to one is held between frames.
 */
#include "platform/services/PresentationHooks.h"

#include "platform/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Audio.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace morvane::platform {

void ensurePresentationHooks() {
    // Set for good on the first call: running the lines below again would add a second set of
    // hooks and step the layers twice a frame.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Runtime& rt = Runtime::Instance();
    rt.addStepHook(FrameStep::Clocks, [] { Audio::Instance().Step(Time::unscaledDeltaTime()); });
    rt.addStepHook(FrameStep::Input, [] { EventSystem::Instance().ProcessInput(); });
    rt.addStepHook(FrameStep::Tweens, [] {
        TweenRunner::Instance().Step(Time::frameCount(), Time::deltaTime(), Time::unscaledDeltaTime());
        ParticleSystem::StepAll(Time::deltaTime(), Time::unscaledDeltaTime());
        Animator::StepAll(Time::deltaTime());
    });
    rt.addStepHook(FrameStep::LateUpdate, [] { Canvas::ForceUpdateCanvases(); });
    rt.addStepHook(FrameStep::Destroy, [] { TweenRunner::Instance().DropDead(); });
}

} // namespace morvane::platform
