#pragma once
#include "foundation/game/GameServices.h"

namespace morvane {

// The enemies' side of the global game state: ending a run stops their routines and forgets
// the special enemies.
class EnemyGameService : public IEnemyService {
public:
    void StopEnemyRoutines() override;
    void ForgetSpecialEnemies() override;
};

// Installs the enemy service in the game state and the enemy factory in the turn counter.
// The game screen calls it when a run starts.
void InstallEnemyGameServices();

} // namespace morvane
