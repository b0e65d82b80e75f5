#pragma once

namespace morvane {

// The command line's --continue: once the title screen is up, the menu opens and its Continue
// opens the saved run on the game screen. Without a saved run it says so and the title stays.
void ContinueSavedRunAtTitle();

} // namespace morvane
