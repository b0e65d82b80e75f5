#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/Slot.h"
#include "foundation/records/CharacterInfo.h"

namespace morvane {

class BlockBehaviour;
class GameResultParam;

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
    // A skill reserved on the board (the last stand among them).
    virtual bool HasReservedSkill(eSkill id) const {
        (void)id;
        return false;
    }
};

// The hero's level and derived statistics of the moment, as the per-turn game log writes them.
struct HeroStatistics {
    int level = 0;
    int strength = 0;
    int dexterity = 0;
    int vitality = 0;
    int luck = 0;
    int baseDamage = 0;
    int weaponDamage = 0;
    int maxHealth = 0;
    int maxArmor = 0;
    int armorDurability = 0;
    int armorPiercing = 0;
    int healthPerPotion = 0;
    int bonusCoinChance = 0;
    int bonusPotionChance = 0;
    float armorPerShield = 0.0f;
    int bonusShieldChance = 0;
    int bonusXPChance = 0;
    int reduceEnemiesAttack = 0;
    float goldPerCoin = 0.0f;
    float upgradePerShield = 0.0f;
    float experiencePerSkull = 0.0f;
    int attackingGivesHealth = 0;
    int poisonFor3Turns = 0;
    int recoverHealthEachTurn = 0;
    int damageAttackers = 0;
    int reduceCooldown = 0;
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
    // Heals up to the maximum health.
    virtual void IncreaseHealth(int value) { (void)value; }
    // None when the hero cannot say (a stand-in).
    virtual std::optional<HeroStatistics> GetStatistics() const { return std::nullopt; }
    // The skill id of each slot of the skill bar's model, in slot order; -1 for an empty slot.
    virtual std::vector<int> GetSkillSlotIds() const { return {}; }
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
    // Stops every routine running on the player's-move component.
    virtual void StopPlayerRoutines() {}
    // The last stand: the player's side, a new announced player turn installed and run.
    virtual void StartAnnouncedPlayerTurn() {}
    // The landing sound of a reward mover.
    virtual void PlayMoverMoveCompleteSound(eMoverType type) { (void)type; }
    virtual void UpdateDefenseUI() {}
    virtual bool IgnoreInput() const { return false; }
    // Opens the upgrade choice for a skill; `onCloseForSkill` runs once after the choice has
    // closed. False (and it never runs) when no choice can open.
    virtual bool OpenUpgradeForSkill(std::function<void()> onCloseForSkill) {
        (void)onCloseForSkill;
        return false;
    }
};

// The in-game display.
class IGameHudService {
public:
    virtual ~IGameHudService() = default;
    virtual void UpdateKilledEnemyCountText() = 0;
    virtual void UpdateHealthUI() {}
    virtual void UpdateArmorAndDefenseUI() {}
    virtual void UpdateBaseDamageUI() {}
    virtual void UpdateExpPointText() {}
    virtual void UpdatExpPointGauge() {}
    // The expected-gain gauges of the current trace, emptied at a level-up.
    virtual void ClearExpectedCoinGauge() {}
    virtual void ClearExpectedUpgradeGauge() {}
    virtual void ClearExpectedExpGauge() {}
    // The poisoned look of the health bar.
    virtual void PoisonedHealth(bool addicted) { (void)addicted; }
    // Damage, armour and defence, health and the three resource counters.
    virtual void UpdateBottomUI() {}
};

// The game-over screen of the in-game display.
class IGameOverScreen {
public:
    virtual ~IGameOverScreen() = default;
    // Shows the screen with the last lines of the damage log (GameLogger::PrintLogs).
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The settled run: the Next button appears.
    virtual void ShowNextButton() = 0;
    // The result record the Next button hands to the result screen.
    virtual void SetParam(std::shared_ptr<GameResultParam> param) = 0;
};

// A finished run as the rank server receives it.
struct RunSubmission {
    int classType = 0;
    int raceType = 0;
    int difficulty = 0;
    int turnCount = 0;
    int64_t playTime = 0; // milliseconds
    int scoreXp = 0;
    int scoreGp = 0;
    int scoreUp = 0;
    int totalScore = 0;
    std::vector<int> activeSkillIds;
    std::string nickname;
    // The whole per-turn log, indented, its last line already added ("log_data").
    std::string logData;
};

// The rank-server client. Starts the submission and returns at once; the outcome stays with
// the client (which deletes game_log.json once the server confirms).
class IRankServer {
public:
    virtual ~IRankServer() = default;
    virtual void SubmitScoreToRankServer(const RunSubmission& run) = 0;
};

// The platform's leaderboards.
class ILeaderboards {
public:
    virtual ~ILeaderboards() = default;
    // `done` gets whether it was reported and, when not, the error's description.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                             std::function<void(bool ok, const std::string& error)> done) = 0;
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
    Slot<IGameOverScreen> gameOverScreen;
    Slot<IRankServer> rankServer;
    Slot<ILeaderboards> leaderboards;

    static GameServices& Slots();
};

} // namespace morvane
