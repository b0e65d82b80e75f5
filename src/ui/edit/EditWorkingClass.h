#pragma once
#include <vector>

namespace morvane {

struct FlaskInfo;
struct UnlockedClassInfo;

// The class the edit screen's tabs work on: the working class of the game manager, the live
// entry of the saved game's classes.
namespace edit_working {

UnlockedClassInfo* Class();
// Its slot record of that slot index, or null.
FlaskInfo* Slot(int slotIndex);
// Its slot records present, in order.
std::vector<FlaskInfo*> Slots();
// Whether one of its slots holds the flask as its perk (or as its flaw).
bool SlotHolds(int flaskId, bool perk);

} // namespace edit_working

} // namespace morvane
