#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "enemies/EnemyTurnServices.h"
#include "foundation/core/GameEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane {

class Character;
class Skill;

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
    platform::Routine endTurnRoutine;
    std::deque<ePopupType> popupTypesQueue;
    std::vector<eBlockType> blockTypeStack;
    std::function<void()> onEndTurn;
    // Asked before input opens: the driver's own conditions (its turn, no turn pending).
    std::function<bool()> turnAllowsInput;

    void Awake() override;
    void OnDestroy() override;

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
    void ClearList();
    // The lock, as popups and the game state set it: lifting it is refused while a move is
    // in progress or the driver's turn is not open.
    void SetIgnoreInput(bool ignore);
    // Abandons the trace in progress.
    void ResetPlayerAction();
    void StopRoutines() { StopAllRoutines(); }

    // Event handlers.
    void OnLevelUpClosed(short type);
    void OnUpgradeClosed(short type);
    void OnItemShopClosed(short type);
    void OnSkillCompleted(short type, Skill& skill);
    void OnShopClosedSettled();

    // The next queued popup, when one waits.
    void OpenNextQueuedPopup();

private:
    // Runs or reserves the scroll chosen in the shop; it is taken from the game state first,
    // so it is handled once. True when it was executed (its completion reports back).
    bool RunReservedScroll();
    platform::Co CoSettleThen(void (PlayerManager::*then)());

    std::shared_ptr<Character> hero;
    bool scrollEndsMove = false;
};

// Reward movers of the enemy turn: each flies for a moment of game time, then brings its gain
// (gold per coin, experience per skull) and lowers the board's mover count.
class RewardMovers : public IRewardMoverGenerator {
public:
    static constexpr float kFlightSeconds = 0.3f;
    void Generate(int row, int col, eMoverType type) override;
};

} // namespace morvane
