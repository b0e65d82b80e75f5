/*
 * Tracks whose turn it is, counts turns and runs the special-enemy schedule. Update hands each
 * frame's work to the installed turn state, which gets this manager to act on. IncreaseCount
 * raises the count, announces it and then runs the schedule, whose countdown lives in the current
 * run and not here. Enemies are made by a factory that must be installed in the static slot
 * beforehand.
 */
#include "foundation/game/TurnManager.h"

#include <cstdint>
#include <memory>

#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/FormulaManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "platform/Random.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

namespace morvane {
namespace {
// The counters come from the saved run, so a damaged one may sit at the int limits: wrap like
// 32-bit two's complement instead of overflowing.
int wrappingAdd(int value, int delta) {
    // Adding 1 to 2147483647 gives -2147483648 this way, where plain int addition would be
    // undefined behaviour.
    return static_cast<int>(static_cast<uint32_t>(value) + static_cast<uint32_t>(delta));
}
} // namespace

// Registers itself as FormulaManager's turn counter and holds the returned token as a member.
TurnManager::TurnManager()
    : currentTurn(eTurnType::Player), nextTurn(eTurnType::Enemy),
      turnCounterToken(FormulaManager::TurnCounter().Install(*this)) {}

// The slot belongs to the function, not to an instance, so an installed factory is still there
// after ResetForTests drops the manager.
Slot<ISpecialEnemyFactory>& TurnManager::SpecialEnemyFactory() {
    static Slot<ISpecialEnemyFactory> slot;
    return slot;
}

TurnManager& TurnManager::Instance() {
    return ProcessInstance<TurnManager>::Get("TurnManager");
}

void TurnManager::ResetForTests() {
    ProcessInstance<TurnManager>::Drop();
}

void TurnManager::SetCurrentTurn(eTurnType turn) {
    currentTurn = turn;
    // Two sides alternate: any turn other than Player is followed by Player.
    nextTurn = turn == eTurnType::Player ? eTurnType::Enemy : eTurnType::Player;
}

void TurnManager::Update() {
    if (!state) {
        Debug::LogError("TurnManager.Update: no turn state is installed.");
        return;
    }
    // Kept alive for the call: the state may install the next one while it runs.
    std::shared_ptr<ITurnState> running = state;
    running->Update(*this);
}

// Sets and announces a count without running the schedule, so setting 80 makes no rare enemy,
// whereas counting up to 80 does.
void TurnManager::SetTurnCount(int gameInfoTurnCount) {
    turnCount = gameInfoTurnCount;
    Debug::Log(platform::format("현재 턴 카운트: {0}", turnCount));
    Debug::Log("<color=yellow>============>> [TurnManager] SetTurnCount <<============</color>");
    Events::Send<eEventType::UPDATE_TURN_COUNT>(turnCount);
}

void TurnManager::IncreaseCount() {
    const int previous = turnCount;
    turnCount = wrappingAdd(previous, 1);
    Debug::Log(platform::format(
        "<color=yellow>============>> [TurnManager] IncreaseCount <<============</color> : {0} -> {1}",
        previous, turnCount));
    // Sent before the schedule runs, so listeners know the new turn before any enemy block is
    // created for it.
    Events::Send<eEventType::UPDATE_TURN_COUNT>(turnCount);
    RunSpecialEnemySchedule();
}

void TurnManager::RunSpecialEnemySchedule() {
    GameManager& game = GameManager::Instance();
    DungeonInfo* run = game.GetDungeonInfo();
    if (!run) {
        Debug::LogError("IncreaseCount: there is no current run; the special-enemy schedule is skipped.");
        return;
    }

    // Every 80th turn a rare enemy is made to wait first, so a countdown running out on the same
    // turn finds it waiting.
    if (turnCount % RARE_SPECIAL_ENEMY_INTERVAL == 0) {
        // A draw of exactly 0.8 still counts as DarkSanta, which gives it about four draws in five
        // when the draw is uniform from 0 to 1.
        const double r = DrawRare();
        const eEnemyType rare = r <= 0.8 ? eEnemyType::DarkSanta : eEnemyType::PumpkinKing;
        if (ISpecialEnemyFactory* factory = SpecialEnemyFactory().Get())
            factory->CreateRareSpecialEnemyBlock(rare);
        else
            Debug::LogError("IncreaseCount: no special-enemy factory is installed.");
    }

    // Falls on every counted turn, even while an enemy is waiting, so it can go below 0; hence the
    // test below is for 0 or less. From 2, this turn announces 1 turn left and the next one
    // creates the enemy.
    run->specialEnemyAppearenceCountDown = wrappingAdd(run->specialEnemyAppearenceCountDown, -1);
    const int countdown = run->specialEnemyAppearenceCountDown;
    const int ordinal = wrappingAdd(run->specialEnemyAppearence, 1);
    std::string text;
    if (countdown <= 0) {
        // A waiting enemy blocks the next one: nothing is created and the displayed text is left
        // alone. The test is repeated each turn while the countdown stays at or below 0.
        if (run->waitingSpecialEnemyInfo) {
            Debug::Log("<color=yellow>대기중인 스페셜 몬스터 있음.</color>");
            return;
        }
        if (ISpecialEnemyFactory* factory = SpecialEnemyFactory().Get())
            factory->CreateSpecialEnemyBlock(-1);
        else
            Debug::LogError("IncreaseCount: no special-enemy factory is installed.");
        text = platform::format("{0}번째 스페셜 몬스터 등장 대기중", ordinal);
    } else {
        text = platform::format("The {0}th special monster will appear in {1} turns.", ordinal, countdown);
    }
    Debug::Log(platform::format("<color=lime>{0}</color>", text));
    if (game.services.gameLoop)
        game.services.gameLoop->SetNextSpecialAppearTurnText(text);
}

double TurnManager::DrawRare() {
    // An installed draw function replaces the random source, which makes the choice of rare enemy
    // predictable.
    if (rareDraw)
        return rareDraw();
    return platform::Random::fresh()->NextDouble();
}

// Sends no event and leaves the installed state and the run's countdown untouched; a display
// learns of the 0 only through a later SetTurnCount or IncreaseCount.
void TurnManager::Init() {
    SetCurrentTurn(eTurnType::Player);
    turnCount = 0;
    specialMonsterAppearanceNo = 1;
}

void TurnManager::Reset() {
    Init();
}

} // namespace morvane
