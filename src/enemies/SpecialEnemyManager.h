#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "enemies/EnemyBlock.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane {

namespace platform {
class Component;
}

// The special enemies of the run: the one waiting to enter with the next new enemy block, and
// those on the board in the order they entered. Runs the special-enemy turn, keeps the regular
// skulls' immunity in step with the MeatShields, and forgets an enemy whose block is destroyed.
class SpecialEnemyManager {
public:
    static SpecialEnemyManager& Instance();
    static void ResetForTests();

    SpecialEnemyManager();

    std::function<void()> onEndTurn;
    std::vector<std::shared_ptr<EnemyBlock>> specialEnemies;
    std::shared_ptr<EnemyBlock> waitingSpecialBlock;
    int idx = 0;

    // The scene object whose routines these are (the player manager's); they end with it.
    // Without one they run on the board's routine host.
    void SetRoutineHost(platform::Handle<platform::Component> host) { routineHost = host; }
    // Subscribes the removal handler; a second call is ignored by the bus.
    void SubscribeEvents();

    void SetWaitingSpecialEnemy(std::shared_ptr<EnemyBlock> enemyBlock);
    const std::shared_ptr<EnemyBlock>& GetSpecialEnemy() const { return waitingSpecialBlock; }
    // The waiting enemy entered the board: forgets it here and in the saved run, and hides its
    // portrait.
    void ClearWaitingSpecialEnemy();

    void AddList(std::shared_ptr<EnemyBlock> enemy);
    // A special enemy of a rebuilt saved board: its appearance was counted when it first came.
    void AddRestored(std::shared_ptr<EnemyBlock> enemy);
    void Remove(const EnemyBlock* specialEnemy);
    int Count() const { return static_cast<int>(specialEnemies.size()); }
    bool AnySpecialEnemyOnBoard() const { return !specialEnemies.empty(); }
    bool AnySpecialEnemyOnBoard(int id) const;
    // Scans the visible board, not the list.
    bool IsSpecialEnemyOnBoard(eEnemyType enemyType) const;

    // Asked for several times in a frame, it runs once after the board settles.
    void UpdateImmuneEnemies();
    // Every special enemy on the board when the turn starts acts once, one after another,
    // unless it left the board or died before its go.
    void StartSpecialEnemyTurn();
    void Reset();

    // Handler of SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY: the enemy died or left the board.
    void OnSpecialEnemyBlockDestroyed(short type, Block* block);

private:
    platform::Co CoSpecialEnemyTurn();
    platform::Co CoSingleAction(std::shared_ptr<EnemyBlock> enemy);
    platform::Co CoUpdateImmuneEnemies();
    void PruneLeftEnemies();
    bool IsListed(const EnemyBlock* enemy) const;
    platform::Component* Host() const;

    platform::Handle<platform::Component> routineHost;
    platform::Routine turnRoutine;
    platform::Routine immunityRoutine;
};

} // namespace morvane
