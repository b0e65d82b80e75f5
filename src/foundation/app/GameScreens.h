#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane::platform {
class Object;
}

namespace morvane {

// The names of every screen of the game.
const std::vector<std::string>& GameScreenNames();

// Whether a screen, once loaded, only moves on when the player acts (a touch, a button). A
// headless run cannot act, so it stops there. Only the logo and loading screens move on by
// themselves so far; the game screen joins them when it plays itself.
bool ScreenWaitsForPlayer(const std::string& name);

// Registers a builder for every screen with the runtime's scene registry: the logo and
// loading screens, and a stand-in for each screen whose controller is not built yet (an empty
// screen whose controller logs that its Init was called). A subsystem that builds a real
// screen registers its own builder under the same name afterwards, replacing the stand-in.
void RegisterGameScreens();

// Gives a screen the back-key handler: two presses of Escape within two seconds leave the
// game. The screens where that is what the back key means carry one: the logo, title and
// menu screens (the game screen's back key returns to the menu instead). A builder that
// replaces one of their stand-ins calls it too.
void AddBackKeyHandler(platform::Object& screenRoot);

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

// The loading screen: game time runs while it is up, whatever the screen before had set.
class LoadingSceneMain : public platform::Component {
public:
    int messageIndex = -1; // which of the twenty loading messages it shows
    std::string messageText;
    void OnEnable() override;
};

} // namespace morvane
