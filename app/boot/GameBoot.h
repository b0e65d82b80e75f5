#pragma once

namespace morvane {

// Registers the game's screens and creates the application object; the front end runs it
// through the runtime's boot callbacks (see InstallGameBoot).
void BootGame();
// Adds BootGame to the runtime's start-up callbacks (once).
void InstallGameBoot();

} // namespace morvane
