#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane {

// The logo screen: fades the logo in, holds it, fades it out, then opens the title screen
// (asynchronously, without the loading screen).
class LogoSceneMain : public platform::Component {
public:
    platform::ObjectHandle mainGo;
    float fadeDuration = 0.5f;
    float displayDuration = 1.6f;

    void Start() override;

private:
    platform::Co CoShowLogo();
};

// Builds "LogoScene": the logo, faded out, under the screen's controller.
void BuildLogoScene();

} // namespace morvane
