#pragma once
#include <span>
#include <string>

#include "foundation/app/ScreenTable.h"

namespace morvane {

// The game's screens, one row each (name, builder, what App hands the controller's Init,
// whether it waits for the player), in GameScreens.cpp.
std::span<const ScreenEntry> GameScreens();
// The designers' test screens, registered only where the development tools exist.
std::span<const ScreenEntry> TestScreens();

// Whether a screen, once loaded, only moves on when the player acts (a touch, a button). A
// headless run cannot act, so it stops there. A screen the table does not know counts as
// waiting; no name (nothing loaded yet) does not.
bool ScreenWaitsForPlayer(const std::string& name);

// Registers every screen's builder with the runtime's scene registry and installs the table in
// the application object's dispatch.
void RegisterGameScreens();

} // namespace morvane
