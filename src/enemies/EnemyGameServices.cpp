/*
 * Connects the enemy code to the slots through which the game state, the turn counter and the
 * board reach it. The methods here keep no state: they forward to EnemyManager,
 * SpecialEnemyManager or the builder. Models arrive as EnemyBlockBase and must prove to be
 * EnemyBlock before they are registered.
 */
#include "enemies/EnemyGameServices.h"

#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyServices.h"
#include "enemies/SpecialEnemyBlockBuilder.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/core/Debug.h"
#include "platform/Component.h"

namespace morvane {
namespace {
// Null comes back as null without a message; only a model of a foreign type is logged. Callers
// therefore need to test just the result.
std::shared_ptr<EnemyBlock> ours(const std::shared_ptr<EnemyBlockBase>& enemy) {
    auto model = std::dynamic_pointer_cast<EnemyBlock>(enemy);
    if (enemy && !model)
        Debug::LogError("An enemy model not made by the enemy builder cannot act as a special enemy.");
    return model;
}
} // namespace

void EnemyGameService::StopEnemyRoutines() {
    // The turn controller also forgets a half-done turn, so the next one starts afresh.
    if (EnemyManager* turn = EnemyManager::Instance())
        turn->Reset();
    // EnemyManager::Awake enters itself as this host. The handle is tested separately, since it
    // can be empty.
    if (platform::Component* host = EnemyServices::Instance().actionHost.get())
        host->StopAllRoutines();
}

void EnemyGameService::ForgetSpecialEnemies() {
    SpecialEnemyManager::Instance().Reset();
}

std::shared_ptr<EnemyBlockBase> EnemyBuilderService::Build(std::shared_ptr<EnemyBlockInfo> info) {
    return SpecialEnemyBlockBuilder(std::move(info)).BuildFromSave();
}

std::shared_ptr<EnemyBlockBase> SpecialEnemyRegistryService::GetWaitingSpecialBlock() {
    return SpecialEnemyManager::Instance().waitingSpecialBlock;
}

void SpecialEnemyRegistryService::ClearWaitingSpecialBlock() {
    SpecialEnemyManager::Instance().ClearWaitingSpecialEnemy();
}

void SpecialEnemyRegistryService::AddList(std::shared_ptr<EnemyBlockBase> enemy) {
    // A refused model never reaches the manager's list.
    if (auto model = ours(enemy))
        SpecialEnemyManager::Instance().AddList(std::move(model));
}

void SpecialEnemyRegistryService::AddRestored(std::shared_ptr<EnemyBlockBase> enemy) {
    if (auto model = ours(enemy))
        SpecialEnemyManager::Instance().AddRestored(std::move(model));
}

void SpecialEnemyRegistryService::UpdateImmuneEnemies() {
    SpecialEnemyManager::Instance().UpdateImmuneEnemies();
}

// The tokens are declared after the service members, so they are destroyed first and no slot is
// left pointing at a dead service. Keep that order in the class. The factory is a shared instance,
// not a member.
EnemyGameServices::EnemyGameServices()
    : serviceToken(GameServices::Slots().enemies.Install(service)),
      factoryToken(TurnManager::SpecialEnemyFactory().Install(EnemyBlockFactory::Instance())),
      builderToken(BoardServices::enemyBuilder.Install(builder)),
      registryToken(BoardServices::specialEnemies.Install(registry)),
      reliquaryToken(BoardServices::reliquaries.Install(reliquaries)),
      lichReliquaryToken(BoardServices::lichReliquaries.Install(lichReliquaries)) {}

} // namespace morvane
