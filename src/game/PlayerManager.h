#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "enemies/EnemyTurnServices.h"
#include "foundation/core/EnumTypes.h"
#include "game/MovePreview.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace morvane::platform {
class LineRenderer;
}

namespace morvane {

class BlockBehaviour;
class Character;
class Skill;
class UIBlockGenerator;
class UICheckbox;
struct MoverParam;

// The player's side of a turn: the input lock, the end of the move (the settle wait, a scroll
// reserved for the move's end, the clean-up and onEndTurn) and the queue of popups waiting
// for the open one to close. The move itself (tracing and resolving) enters through BeginMove
// and leaves through HandleEndTurn. One per game screen.
class PlayerManager : public platform::Component {
public:
    // The live instance, or null.
    static PlayerManager* Instance();

    bool didPlayerAction = false; // a move is resolving or settling
    bool ignoreInput = false;
    bool isDown = false;
    // The full-auto player found neither a move nor a ready skill on this turn's board.
    bool autoStuck = false;

    // --- full-auto and semi-auto play (PlayerManagerAuto.cpp).
    bool isSemiAutoEnabled = false; // the "semi-auto" preference, read at Init
    platform::Routine autoCorutine;
    platform::Routine semiAutoCoroutine;
    // Starts the full-auto player of this turn (a running one stops first).
    void StartAutoTurn();
    // The AUTO checkbox of the display (the display sets it before the manager starts).
    platform::Handle<UICheckbox> uiCheckboxAuto;
    void InitializeUICheckboxAuto();
    void UpdateUICheckboxAUTO(int uiShake);
    // The AUTO checkbox: flips full-auto play; switched on during the open turn, it plays it.
    void ToggleAutoMode();
    platform::Co CoAuto();
    platform::Co FindLongestPathCoroutine();
    // The board's longest path that the selection rules accept, block by block.
    std::vector<BlockBehaviour*> FindAutoPath() const;
    // One block fed to the selection rules, as the finger would.
    void PlayerActionCompleteNewBlockSelected(BlockBehaviour& block);
    // The automatic twin of the released trace's resolution.
    void PlayerActionCompleteConnect3MoreBlocks();
    // Uses the skill of a skill-bar slot as its tap would (charge spent, then executed).
    void UseSlotSkill(int slot);
    // Semi-auto: the hold over the pressed block starts the extension at 0.4 s.
    void UpdatePressDurationForSemiAuto();
    platform::Co AutoSelectLongestPath();
    platform::Routine endTurnRoutine;
    std::deque<ePopupType> popupTypesQueue;
    std::vector<eBlockType> blockTypeStack;
    std::function<void()> onEndTurn;
    // Asked before input opens: the driver's own conditions (its turn, no turn pending).
    std::function<bool()> turnAllowsInput;

    void Awake() override;
    void OnDestroy() override;
    // The touch handling of the frame (PlayerManagerTrace.cpp).
    void Update() override;

    void Init(std::shared_ptr<Character> hero);

    // Whether a fresh move may start now: no move in progress, the lock off, no popup open and
    // the driver's turn ready for input.
    bool IsInputOpen() const;
    // The move's entry: false (and nothing changes) when input is not open for a fresh move.
    bool BeginMove();
    // The move's exit: once the board and the movers settle, the move ends.
    void HandleEndTurn();
    void OnMoveSettled();
    void EndTurn();
    platform::Co CoEndTurn();
    // Opens input at an announced player turn once the board has settled.
    void ProcessInput();
    // Empties the trace: unselects every block, drops the previews and the life-leech heal.
    void ClearList();
    // The lock, as popups and the game state set it: lifting it is refused while a move is
    // in progress or the driver's turn is not open. Either value ends the finger's trace.
    void SetIgnoreInput(bool ignore);
    bool IgnoreInput() const { return ignoreInput; }
    // Abandons the trace in progress.
    void ResetPlayerAction();

    // --- the released trace of three or more blocks: its resolution.
    void ProcessSuccessfulSelection();
    // Pumpkins and dark gifts are used at the first touch.
    void PlayerActionCompleteSelectPumpkinBlock(BlockBehaviour& block);
    void PlayerActionCompleteSelectDarkGiftBlock(BlockBehaviour& block);

    // --- touch input and tracing (PlayerManagerTrace.cpp). The trace is the board's work list;
    // it changes only through AddList and the Remove*List operations, which refresh the preview.
    float maxPressDuration = 0.7f; // unscaled seconds over the pressed block before the long press
    bool isPressed = false;
    float pressDuration = 0.0f;
    bool longMessageDisplayed = false;
    bool isAutoModeActive = false;
    platform::Vector2 pressPosition;
    platform::Handle<platform::LineRenderer> line;
    platform::ObjectHandle arrowGo;
    platform::Handle<BlockBehaviour> currentBlockBehaviour;
    platform::Handle<BlockBehaviour> lastPressedBlock;

    bool CanProcessInput() const;
    const std::vector<platform::Handle<BlockBehaviour>>& List() const;
    // The traced blocks still alive, first traced first.
    std::vector<BlockBehaviour*> TracedBlocks() const;
    void HandleMousePress(const platform::Vector2& screenPosition);
    void HandleMouseRelease();
    BlockBehaviour* GetBlockUnderMouse() const;
    bool TryRaycast(BlockBehaviour*& hit) const;
    void HandleBlockSelection();
    void HandleNewBlockSelection(BlockBehaviour* prevBlockBehaviour);
    void HandleFirstBlockSelection();
    void HandleAdjacentBlockSelection(BlockBehaviour* prevBlockBehaviour);
    void HandleRevisitedBlock(BlockBehaviour* prevBlockBehaviour, BlockBehaviour& block);
    void HandleAlreadySelectedBlock(BlockBehaviour* prevBlockBehaviour);
    void HandleClosedPath();
    // The blocks a rune loop of this trace encloses; empty unless this trace closed one.
    std::vector<BlockBehaviour*> EnclosedBlocks() const;
    bool IsLoopClosed() const { return loopClosed; }

    void AddList(BlockBehaviour& block);
    void RemoveAtList(int index);
    void RemoveList(BlockBehaviour& block);
    void RemoveAllList(const std::function<bool(BlockBehaviour&)>& predicate);
    void RemoveRangeList(int index, int count);

    void UpdateLine();
    void UpdateDimBlock();
    static float CalculateAngle(const platform::Vector3& from, const platform::Vector3& to);

    void HandleInsufficientConnections();
    void ResetPressState();
    void ResetLineRenderer();
    void UnSelectAllBlocks();
    void DeselectAllBlocksInList();
    void ClearInternalState();
    void HandleMultiTouchReset();
    void HandleEscapeKey();
    void HandleLongPressAction();
    void ResetAutoMode();
    void PlaySelectedBlockTypeSound(eBlockType type);

    // --- the move preview (PlayerManagerPreview.cpp)
    int addHealth = 0; // the trace's life-leech heal, paid out by the resolution
    int Damage() const;
    void CheckEnemyBlock(BlockBehaviour& block);
    void CheckEnemyBlocks();
    bool IsSkullPenetrated(BlockBehaviour& block);
    void CheckUppercut();
    void DebugList();
    void UpdateUIDamage();
    void UpdateExpectedCoinPoints();
    void UpdateExpectedHealth();
    void UpdateExpectedUpgradePoints();
    void UpdateExpectedExpPoints();
    void ClearExpectedGauges();
    void ClearUppercutText();
    void ResetEnemyImmunity();
    // What the panel and the gauges last showed (the display draws it).
    const DamagePanel& LastDamagePanel() const { return damagePanel; }
    const ExpectedGauges& LastExpectedGauges() const { return expectedGauges; }
    void StopRoutines() { StopAllRoutines(); }

    // Event handlers.
    void OnLevelUpClosed(short type);
    void OnUpgradeClosed(short type);
    void OnItemShopClosed(short type);
    void OnSkillCompleted(short type, Skill& skill);
    void OnShopClosedSettled();

    // The next queued popup, when one waits.
    void OpenNextQueuedPopup();

    // --- resolving a move (PlayerManagerMove.cpp) and the landing of its movers
    // (PlayerManagerLanding.cpp). RemoveBlocks and GenerateMovers also serve automatic play.
    platform::Handle<UIBlockGenerator> uiBlockGenerator;
    std::vector<platform::Handle<BlockBehaviour>> killedEnemies; // of the move being resolved
    void Start() override;
    // Damage, deaths and removal of the traced blocks; survivors leave the trace.
    void RemoveBlocks();
    // Off the board; a special enemy's death rules follow (reliquary, trophy chance).
    void DestroyBlock(BlockBehaviour& block);
    void AttackingGivesHealth();
    // Reward movers and bonus rolls for the trace, which keeps only the rewarded blocks.
    void GenerateMovers(bool isConnected);
    // Bonus movers for a chance in percent: 100 gives one, 150 one and one at even odds.
    static int BonusRollCount(float chance);
    // `amount` movers of one kind from the block's cell, a moment apart.
    void GetHugeGold(const BlockBehaviour& block, int amount);
    void GetHugeShield(const BlockBehaviour& block, int amount);
    void GetHugePotion(const BlockBehaviour& block, int amount);
    void GetHugeExp(const BlockBehaviour& block, int amount);
    void GetHugeManaPotion(const BlockBehaviour& block, int amount);
    // One landing's gain, then one mover fewer in flight; a missing report changes nothing.
    void OnMoverMoveCompleteHandler(MoverParam* moverParam);
    void PlayMoverMoveCompleteSound(eMoverType moverType);
    void UpdateDefenseUI();
    // Healing cures poison unless the first Poisonous on the board is the race's mortal enemy.
    void HandlePoisonDebuff();
    void OnHealthRecovery(short type);
    // The turn's regeneration has not landed yet (the turn's save waits for it).
    bool RegenerationInFlight() const { return regenerationRoutine.running(); }

private:
    void PreviewEnclosedEnemies();
    void GiveBonus(BlockBehaviour& block, int traced, bool daring, bool isConnected);
    void RewardSpecialKill(BlockBehaviour& block);
    void Explode(BlockBehaviour& potion);
    void LandWithoutFlight(BlockBehaviour& block);
    void StartHugeReward(const BlockBehaviour& block, eMoverType type, int amount);
    platform::Co CoHugeReward(int row, int col, eMoverType type, int amount);
    platform::Co CoRegenerateHealth();
    platform::Routine regenerationRoutine;

private:
    // Runs or reserves the scroll chosen in the shop; it is taken from the game state first,
    // so it is handled once. True when it was executed (its completion reports back).
    bool RunReservedScroll();
    platform::Co CoSettleThen(void (PlayerManager::*then)());

    void TakeIntoTrace(BlockBehaviour& block, bool withSound);
    // After every change of the trace: uppercut marks, hit previews, panel and gauges.
    void ChangedTrace();
    void OnTrophySettled();

    std::shared_ptr<Character> hero;
    bool scrollEndsMove = false;
    bool loopClosed = false; // this trace closed a rune loop and has not changed since
    bool resolving = false;  // the released trace is being resolved
    std::vector<platform::Handle<BlockBehaviour>> enclosedBlocks;
    DamagePanel damagePanel;
    ExpectedGauges expectedGauges;
};

// Reward movers of the enemy turn: each flies for a moment of game time, then brings its gain
// (gold per coin, experience per skull) and lowers the board's mover count.
class RewardMovers : public IRewardMoverGenerator {
public:
    static constexpr float kFlightSeconds = 0.3f;
    void Generate(int row, int col, eMoverType type) override;
};

} // namespace morvane
