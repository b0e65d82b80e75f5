#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/Slot.h"
#include "foundation/records/CharacterInfo.h"

namespace morvane {

class BlockBehaviour;

// What the global game state asks of the subsystems that sit above it. Each subsystem
// installs its implementation in GameManager::Instance().services when it comes up and keeps
// the token; the token uninstalls it when it goes. A missing service makes the step that needs
// it a no-op, so the state holder works (and is tested) before the board, hero, enemies and
// screens exist.

// The board of the run.
class IBoardService {
public:
    virtual ~IBoardService() = default;
    // Writes the cells into the current run record.
    virtual void SaveBoard() = 0;
    virtual int CountTrophyBlocks() const = 0;
    virtual void ChangeToTrophy(BlockBehaviour& block) = 0;
    virtual void ResetBoard() = 0;
    // An enemy on the board whose record id is `id` (a special enemy's id is its kind).
    virtual bool HasEnemyWithId(int id) const {
        (void)id;
        return false;
    }
};

// The hero of the run, as the saved game needs it.
class IHeroService {
public:
    virtual ~IHeroService() = default;
    // The hero's saved record (the same record the hero reads and writes).
    virtual std::shared_ptr<CharacterInfo> GetCharacterInfo() = 0;
    virtual std::vector<std::shared_ptr<ItemInfo>> GetItemInfos() = 0;
    // The saved upgrades of every equipped item, in equipment order, each item's in order.
    virtual std::vector<std::shared_ptr<UpgradeInfo>> GetEquippedUpgradeInfos() = 0;
    // The derived maximum health (items, upgrades, skills and flasks included).
    virtual int GetMaxHealth() const { return 0; }
};

// The enemies: the enemy-turn controller and the special-enemy manager.
class IEnemyService {
public:
    virtual ~IEnemyService() = default;
    virtual void StopEnemyRoutines() = 0;
    // Forgets the special enemies on the board and the waiting one.
    virtual void ForgetSpecialEnemies() = 0;
};

// The game screen's driver and the player's move.
class IGameLoopService {
public:
    virtual ~IGameLoopService() = default;
    virtual void SetIgnoreInput(bool ignore) = 0;
    virtual void ResetPlayerAction() = 0;
    // The upgrade choice, item shop or level-up popup is open.
    virtual bool AnyPopupOpened() const = 0;
    virtual void SetNextSpecialAppearTurnText(const std::string& text) = 0;
    // The first-damage tutorial bubble of a tutorial run.
    virtual void CheckFirstDecreaseHealth() {}
};

// The in-game display.
class IGameHudService {
public:
    virtual ~IGameHudService() = default;
    virtual void UpdateKilledEnemyCountText() = 0;
    virtual void UpdateHealthUI() {}
    virtual void UpdateExpPointText() {}
    virtual void UpdatExpPointGauge() {}
    // The expected-gain gauges of the current trace, emptied at a level-up.
    virtual void ClearExpectedCoinGauge() {}
    virtual void ClearExpectedUpgradeGauge() {}
    virtual void ClearExpectedExpGauge() {}
    // The poisoned look of the health bar.
    virtual void PoisonedHealth(bool addicted) { (void)addicted; }
    // The floating text of one poison tick on the hero.
    virtual void ShowHeroPoisonDamage(int damage) { (void)damage; }
};

// The in-memory damage log shown on the game-over screen.
class IDamageLogService {
public:
    virtual ~IDamageLogService() = default;
    virtual void Log(int turn, const std::string& message, int hp, int maxHp, int damage,
                     GameLogType gameLogType) = 0;
};

// The slots live for the whole process, so a token may outlive any reset of the game state.
struct GameServices {
    Slot<IBoardService> board;
    Slot<IEnemyService> enemies;
    Slot<IGameLoopService> gameLoop;
    Slot<IGameHudService> hud;
    Slot<IDamageLogService> damageLog;

    static GameServices& Slots();
};

} // namespace morvane
