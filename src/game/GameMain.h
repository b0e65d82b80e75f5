#pragma once
#include <functional>
#include <memory>
#include <string>

#include "enemies/EnemyGameServices.h"
#include "foundation/app/ScreenControllers.h"
#include "foundation/game/GameServices.h"
#include "foundation/records/EventParams.h"
#include "game/PlayerManager.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Storage.h"

namespace morvane {

class BlockBehaviour;
class Character;
class ChoicePopups;
class EnemyManager;
class ItemEventHandler;
class SkillEventHandler;
class SkillEventSubscriber;
class UpgradeEventHandler;
class GameDebugHooks;
class GameTutorials;
class VisualTemplate;
struct ClassInfo;

// The controller of the game screen ("GameScene"): builds a new run or restores the saved one,
// wires the run's events and runs the turn cycle: player turn -> the move ends -> turn count ->
// enemy turn, special-enemy turn or the next player turn, until game over. The run's state
// lives with the game state, the board and the turn counter; this keeps the screen's parts and
// the cycle's routines.
//
// Input is open only for a fresh move: not while a move settles, a turn is pending (counting,
// enemies, special enemies), a popup is open or the run is over. The back button follows it.
class GameMain : public platform::Component, public IGameMain, public IGameLoopService {
public:
    static constexpr const char* kObjectName = "GameMain";
    static constexpr int kMaxRow = 6;
    static constexpr int kMaxCol = 6;

    // The newest game screen's driver, or null.
    static GameMain* instance();

    // The screen's labels as last written (the display shows them when it is there).
    std::string txtTurnState;
    std::string txtTurnCount;
    std::string nextSpecialAppearTurnText;
    std::string avgDurationAndPiercingText;
    std::string textScore;

    platform::ObjectHandle container; // parent of the board's cells and blocks
    std::shared_ptr<const VisualTemplate> cellPrefab;
    platform::Handle<PlayerManager> playerManager;
    platform::Handle<EnemyManager> enemyManager;
    platform::Handle<GameTutorials> gameTutorials;
    platform::Handle<GameDebugHooks> debugHooks; // development builds only

    platform::Routine updateTurnRoutine;
    platform::Routine playerTurnCoroutine;
    bool isNewGame = false;

    // The run's stat-event handlers and the board-wide skill events, made when the events are
    // wired (GameMainSkillEvents.cpp).
    std::unique_ptr<SkillEventHandler> skillEventHandler;
    std::unique_ptr<ItemEventHandler> itemEventHandler;
    std::unique_ptr<UpgradeEventHandler> upgradeEventHandler;
    std::unique_ptr<SkillEventSubscriber> skillEventSubscriber;
    // Runs once after the upgrade choice that a skill opened has closed.
    std::function<void()> upgradeOnCloseForSkill;

    std::shared_ptr<Character> GetCharacter() const { return character; }
    std::shared_ptr<ClassInfo> GetClassInfo() const;

    GameMain();
    ~GameMain() override;
    void Awake() override;
    void Init(std::shared_ptr<GameSceneParam> gameSceneParam) override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override;
    void OnDestroy() override;

    // The turn cycle.
    void AddEventHandlers();
    void AddSkillItemUpgradeHandlers();
    void OnUpgradeClosedForSkill(short type);
    void OnPlayerTurnState(short type, const std::string& text);
    void OnPlayerTurnReady(const std::string& text);
    void OnPlayerEndTurn();
    platform::Co CoUpdateTurn();
    void OnEnemyEndTurn();
    void OnSpecialEnemyEndTurn();
    void OnEnemyTurnState(short type, const std::string& text);
    void OnUpdateTurnCount(short type, int count);
    void OnGameOver(short type);
    void OnEscapeFromBeginner(short type);
    void OnClickReset();
    // The last stand brought the hero back: the run goes on with an announced player turn.
    void StartAnnouncedPlayerTurn() override;
    void StopPlayerRoutines() override;

    // Health texts.
    void OnDecreasePlayerHealth(short type, const DecreasePlayerHealthParam& param);
    void OnIncreasePlayerHealth(short type, int health);
    void OnUpdateHealth(short type, int health);
    // The spike text at the block a spike hurt, and the bonus text over a block.
    void OnCreateUITextSpike(short type, const CreateUITextSpikeEventParam& param);
    void OnBonus(short type, const BlockBehaviour& block);

    // The choice popups: one at a time, the others queued.
    void OnOpenItemShopPopup(short type);
    void OnOpenUpgradePopup(short type);
    void OnOpenSkillPopup(short type);
    void OpenPopup(ePopupType type);
    // One choice popup now (GameMainPopups.cpp); in full-auto play each chooses by itself.
    void OpenItemShop();
    void OpenLevelup();
    void OpenUpgrade();
    // What a confirmed choice applies to the hero; each popup's onClose.
    void ApplyItemShopChoice();
    void ApplyUpgradeChoice();
    void ApplyLevelUpChoice();
    platform::Co CoAutoSelectItem();
    platform::Co CoAutoSelectSkills();
    platform::Co CoAutoSelectUpgrade();
    platform::Handle<ChoicePopups> choicePopups;

    // Whether the cycle is between the end of a move and the next player turn's input.
    bool IsTurnPending() const { return turnPending; }
    bool IsSpecialEnemyTurnRunning() const { return specialTurnRunning; }
    // Input may open: the player's turn, nothing pending, the run on.
    bool TurnAllowsInput() const;

    // The run dump for developers (GameMainDump.cpp); empty outside development builds. Both
    // mark the run as one that used a developer tool.
    std::string PrintDungeonInfomation() const;
    static constexpr const char* kDungeonDumpFile = "dungeon_info.txt";
    // The dump into the data folder, whole or not at all.
    platform::IoResult WriteDungeonInfomation() const;

    // Every toast has faded out: input comes back.
    void HandleMessageClosed();

    // IGameLoopService
    void SetIgnoreInput(bool ignore) override;
    void ResetPlayerAction() override;
    bool AnyPopupOpened() const override;
    void SetNextSpecialAppearTurnText(const std::string& text) override;
    void CheckFirstDecreaseHealth() override;
    bool OpenUpgradeForSkill(std::function<void()> onCloseForSkill) override;
    // The board's own landings sound and show as the move's do.
    void PlayMoverMoveCompleteSound(eMoverType type) override;
    void UpdateDefenseUI() override;

private:
    bool RestoreRun(const std::shared_ptr<UnlockedClassInfo>& unlocked);
    // The run cannot be played: says why, keeps the reason for full-auto play, back to the menu.
    void Refuse(const std::string& reason);
    void StartNewRun(const std::shared_ptr<UnlockedClassInfo>& unlocked);
    void InstallPlayerTurn();
    void InstallEnemyTurn();
    void StartSpecialEnemyTurn();
    // A waiting Fleeing never takes a new enemy cell: after the move it comes in at row 0.
    void BringInWaitingFleeing();
    void EnterGameOver();
    void WriteSpecialCountdownText();
    void WriteAverageDurabilityAndPiercing();
    bool ReadyForFirstFrame() const { return initialised; }

    std::shared_ptr<Character> character;
    std::unique_ptr<EnemyGameServices> enemyServices;
    RewardMovers rewardMovers;
    Slot<IGameLoopService>::Token gameLoopToken;
    Slot<IRewardMoverGenerator>::Token moversToken;
    const void* messageClosedSource = nullptr; // the toast HandleMessageClosed listens to
    int messageClosedListener = 0;
    bool initialised = false;
    bool turnPending = false;
    bool specialTurnRunning = false;
    bool gameOverHandled = false;
    int firstFrameTurnCount = 0;
};

// Makes the game screen's objects: the driver, the player's and the enemies' controllers and
// the board's container.
void BuildGameScene();

} // namespace morvane
