#pragma once
#include <memory>

#include "board/BoardServices.h"
#include "enemies/Reliquary.h"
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

// The board makes its enemy models here. A saved record the builder refuses is reported and
// becomes a regular skull with its numbers.
class EnemyBuilderService : public IEnemyBlockBuilder {
public:
    std::shared_ptr<EnemyBlockBase> Build(std::shared_ptr<EnemyBlockInfo> info) override;
};

// The board's view of the special-enemy manager.
class SpecialEnemyRegistryService : public ISpecialEnemyRegistry {
public:
    std::shared_ptr<EnemyBlockBase> GetWaitingSpecialBlock() override;
    void ClearWaitingSpecialBlock() override;
    void AddList(std::shared_ptr<EnemyBlockBase> enemy) override;
    void AddRestored(std::shared_ptr<EnemyBlockBase> enemy) override;
    void UpdateImmuneEnemies() override;
};

// Installs the enemies in the game state, the turn counter and the board for as long as it
// lives. The game screen keeps one while a run is on.
class EnemyGameServices {
public:
    EnemyGameServices();

private:
    EnemyGameService service;
    EnemyBuilderService builder;
    SpecialEnemyRegistryService registry;
    ReliquaryRebuilder reliquaries;
    LichReliquaries lichReliquaries;
    Slot<IEnemyService>::Token serviceToken;
    Slot<ISpecialEnemyFactory>::Token factoryToken;
    Slot<IEnemyBlockBuilder>::Token builderToken;
    Slot<ISpecialEnemyRegistry>::Token registryToken;
    Slot<IReliquaryRebuilder>::Token reliquaryToken;
    Slot<ILichReliquaries>::Token lichReliquaryToken;
};

} // namespace morvane
