#include "enemies/EnemyGameServices.h"

#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyServices.h"
#include "enemies/SpecialEnemyManager.h"
#include "platform/Component.h"

namespace morvane {

void EnemyGameService::StopEnemyRoutines() {
    if (platform::Component* host = EnemyServices::Instance().actionHost.get())
        host->StopAllRoutines();
}

void EnemyGameService::ForgetSpecialEnemies() {
    SpecialEnemyManager::Instance().Reset();
}

EnemyGameServices::EnemyGameServices()
    : serviceToken(GameServices::Slots().enemies.Install(service)),
      factoryToken(TurnManager::SpecialEnemyFactory().Install(EnemyBlockFactory::Instance())) {}

} // namespace morvane
