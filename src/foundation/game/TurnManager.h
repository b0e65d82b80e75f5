#pragma once
#include <functional>
#include <memory>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/Slot.h"
#include "foundation/data/ITurnCounter.h"
#include "foundation/game/ITurnState.h"

namespace morvane {

// Where the turn counter gets its special enemies from (the enemy factory); tests replace it.
class ISpecialEnemyFactory {
public:
    virtual ~ISpecialEnemyFactory() = default;
    // Builds a special enemy of exactly that kind and makes it wait, replacing a waiting one.
    virtual void CreateRareSpecialEnemyBlock(eEnemyType nextEnemyType) = 0;
    // -1 draws the kind by weight; the enemy becomes the waiting special enemy.
    virtual void CreateSpecialEnemyBlock(int id) = 0;
};

// The run's turn bookkeeper: the installed turn state, whose turn it is, the turn count, and
// the special-enemy schedule that runs each time the count advances.
class TurnManager : public ITurnCounter {
public:
    TurnManager();
    TurnManager(const TurnManager&) = delete;
    TurnManager& operator=(const TurnManager&) = delete;
    static constexpr int RARE_SPECIAL_ENEMY_INTERVAL = 80;

    static TurnManager& Instance();
    static void ResetForTests();

    eTurnType CurrentTurn() const { return currentTurn; }
    void SetCurrentTurn(eTurnType turn);
    eTurnType NextTurn() const { return nextTurn; }

    void SetState(std::shared_ptr<ITurnState> newState) { state = std::move(newState); }
    std::shared_ptr<ITurnState> GetState() const { return state; }
    // Runs the installed state once.
    void Update();
    bool IsTurnOver() const { return true; }

    int GetTurnCount() const override { return turnCount; }
    void SetTurnCount(int gameInfoTurnCount);
    // Counts a completed player move and runs the special-enemy schedule.
    void IncreaseCount();
    void Init();
    void Reset();

    // Where the special enemies come from; the enemies install their factory here.
    static Slot<ISpecialEnemyFactory>& SpecialEnemyFactory();
    // The draw in [0, 1) of the rare special enemy; by default a newly seeded generator.
    void SetRareDraw(std::function<double()> draw) { rareDraw = std::move(draw); }

private:
    void RunSpecialEnemySchedule();
    double DrawRare();

    std::shared_ptr<ITurnState> state;
    eTurnType currentTurn;
    eTurnType nextTurn;
    int turnCount = 1;
    int specialMonsterAppearanceNo = 1;
    std::function<double()> rareDraw;
    Slot<const ITurnCounter>::Token turnCounterToken;
};

} // namespace morvane
