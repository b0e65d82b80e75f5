#pragma once

namespace morvane {

class TurnManager;

// One turn of the game loop (the player's or the enemies'); installed in the turn counter and
// run once right after.
class ITurnState {
public:
    virtual ~ITurnState() = default;
    virtual void Update(TurnManager& turnManager) = 0;
};

} // namespace morvane
