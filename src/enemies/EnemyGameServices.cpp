#include "enemies/EnemyGameServices.h"

#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyServices.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/Component.h"

namespace morvane {

void EnemyGameService::StopEnemyRoutines() {
    if (platform::Component* host = EnemyServices::Instance().actionHost.get())
        host->StopAllRoutines();
}

void EnemyGameService::ForgetSpecialEnemies() {
    SpecialEnemyManager::Instance().Reset();
}

void InstallEnemyGameServices() {
    static EnemyGameService service;
    GameManager::Instance().services.enemies = &service;
    TurnManager::Instance().SetSpecialEnemyFactory(&EnemyBlockFactory::Instance());
}

} // namespace morvane
