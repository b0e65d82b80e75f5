/*
 * Gives the enemy code its hero, board, display and routine host. Hero and Board answer with the
 * installed object or else a static default backed by the run, so neither returns null, while the
 * display slot has no default and may be empty. The wait at the end polls the board through the
 * same lookup until blocks and then movers have settled.
 */
#include "enemies/EnemyServices.h"

#include "board/Board.h"
#include "enemies/BoardEnemyQueries.h"
#include "enemies/RunHero.h"

#include <memory>

#include "foundation/core/ProcessInstance.h"
#include "platform/Component.h"

namespace morvane {
EnemyServices& EnemyServices::Instance() {
    return ProcessInstance<EnemyServices>::Get("EnemyServices");
}

// Drops only the instance, and with it actionHost. The three slots are function-local statics
// outside it and keep what is installed.
void EnemyServices::ResetForTests() {
    ProcessInstance<EnemyServices>::Drop();
}

IEnemyHero* EnemyServices::Hero() {
    static RunHero runHero;
    IEnemyHero* installed = HeroSlot().Get();
    return installed ? installed : &runHero;
}

IEnemyBoard* EnemyServices::Board() {
    static BoardEnemyQueries boardQueries;
    IEnemyBoard* installed = BoardSlot().Get();
    return installed ? installed : &boardQueries;
}

platform::Component* EnemyServices::ActionHost() {
    if (platform::Component* host = Instance().actionHost.get())
        return host;
    return Board::Instance().RoutineHost();
}

Slot<IEnemyHero>& EnemyServices::HeroSlot() {
    static Slot<IEnemyHero> slot;
    return slot;
}

Slot<IEnemyBoard>& EnemyServices::BoardSlot() {
    static Slot<IEnemyBoard> slot;
    return slot;
}

Slot<IEnemyHud>& EnemyServices::HudSlot() {
    static Slot<IEnemyHud> slot;
    return slot;
}

platform::Co WaitForAllMoveCompleteBlockAndMovers() {
    if (!EnemyServices::Board()) {
        co_await platform::nextFrame();
        co_return;
    }
    // Looks the board up on each check instead of capturing it, since the installed board may
    // change while the routine is suspended.
    auto blocksStill = platform::until([] {
        IEnemyBoard* board = EnemyServices::Board();
        return !board || !board->AnyBlockMoving();
    });
    co_await blocksStill;
    auto moversLanded = platform::until([] {
        IEnemyBoard* board = EnemyServices::Board();
        return !board || board->MoverCount() <= 0;
    });
    co_await moversLanded;
    if (IEnemyBoard* board = EnemyServices::Board())
        board->ClearBlockList();
}

} // namespace morvane
