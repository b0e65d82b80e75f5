#pragma once

namespace morvane {

// Until the menu screens exist, the command line can ask to continue the saved run: once the
// title screen is up, the saved game's run opens on the game screen, as the menu's Continue
// will. Without a saved run it says so and the title screen stays.
void ContinueSavedRunAtTitle();

} // namespace morvane
