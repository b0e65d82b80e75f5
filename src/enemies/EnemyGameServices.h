#pragma once
#include "foundation/game/GameServices.h"
#include "foundation/game/TurnManager.h"

namespace morvane {

// The enemies' side of the global game state: ending a run stops their routines and forgets
// the special enemies.
class EnemyGameService : public IEnemyService {
public:
    void StopEnemyRoutines() override;
    void ForgetSpecialEnemies() override;
};

// Installs the enemy service in the game state and the enemy factory in the turn counter for
// as long as it lives. The game screen keeps one while a run is on.
class EnemyGameServices {
public:
    EnemyGameServices();

private:
    EnemyGameService service;
    Slot<IEnemyService>::Token serviceToken;
    Slot<ISpecialEnemyFactory>::Token factoryToken;
};

} // namespace morvane
