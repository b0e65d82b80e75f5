#pragma once
#include "foundation/game/ITurnState.h"
#include <vector>

namespace morvane {

// The player's turn. Announcing it (PLAYER_TURN_STATE) runs its handlers inside the
// constructor; Update is the upkeep of the board at the start of every player turn.
class PlayerTurnState : public ITurnState {
public:
    // `resumed`: the first turn of a continued run. Its save was taken after this turn's upkeep,
    // so the steps that count (buff expiry, regeneration, the game-log line) already ran.
    explicit PlayerTurnState(bool sendEvent, bool resumed = false);
    void Update(TurnManager& turnManager) override;

private:
    void UpdateReadiness();
    void SaveCountdowns();
    void ExpireBuffs();
    void ClearFlameAndFreeze();
    void RefreshPoisonLook();
    void SnapshotBlockEffects();
    bool resumed;
};

// The enemies' turn: announced (ENEMY_TURN_STATE) on construction; Update starts their attack.
class EnemyTurnState : public ITurnState {
public:
    EnemyTurnState();
    void Update(TurnManager& turnManager) override;
};

// The distinct enemy ids on the visible board, in the order first met.
std::vector<int> RemainingEnemyIds();

} // namespace morvane
