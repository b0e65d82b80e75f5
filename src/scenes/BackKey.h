#pragma once

namespace morvane::platform {
class Object;
}

namespace morvane {

// Gives a screen the back-key handler: two presses of Escape within two seconds leave the
// game. The screens where that is what the back key means carry one: the logo, title and
// menu screens (the game screen's back key returns to the menu instead). A builder that
// replaces one of their stand-ins calls it too.
void AddBackKeyHandler(platform::Object& screenRoot);

} // namespace morvane
