#pragma once

namespace morvane {

// The command line can open the online ranking without the menu: once the title screen
// is up (and, when token.json is missing, once the platform player has been signed in to the
// rank server, as the menu does), the global rank screen opens and fetches its Normal list.
void OpenGlobalRankAtTitle();

} // namespace morvane
