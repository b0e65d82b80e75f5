#include "game/GameLoopServices.h"

namespace morvane {

Slot<IGameScreenHud>& GameLoopServices::Hud() {
    static Slot<IGameScreenHud> slot;
    return slot;
}

Slot<IGamePopups>& GameLoopServices::Popups() {
    static Slot<IGamePopups> slot;
    return slot;
}

Slot<IGameTutorials>& GameLoopServices::Tutorials() {
    static Slot<IGameTutorials> slot;
    return slot;
}

} // namespace morvane
