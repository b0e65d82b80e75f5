// Stands in for the resolution of a move until it is built: a released trace of three or
// more blocks, and the pumpkin and dark gift touched first, are only let go.
#include "board/BlockBehaviour.h"
#include "game/PlayerManager.h"

namespace morvane {

void PlayerManager::ProcessSuccessfulSelection() {
    ResetLineRenderer();
    ClearList();
    blockTypeStack.clear();
    UpdateDimBlock();
}

void PlayerManager::PlayerActionCompleteSelectPumpkinBlock(BlockBehaviour& block) {
    (void)block;
}

void PlayerManager::PlayerActionCompleteSelectDarkGiftBlock(BlockBehaviour& block) {
    (void)block;
}

} // namespace morvane
