#include "enemies/EnemyServices.h"

#include <memory>

#include "platform/Component.h"
#include "platform/Singletons.h"

namespace morvane {
namespace {
std::unique_ptr<EnemyServices>& instanceSlot() {
    static std::unique_ptr<EnemyServices> slot;
    return slot;
}
} // namespace

EnemyServices& EnemyServices::Instance() {
    static const bool registered = platform::Singletons::Register("EnemyServices", &ResetForTests);
    (void)registered;
    auto& slot = instanceSlot();
    if (!slot)
        slot = std::make_unique<EnemyServices>();
    return *slot;
}

void EnemyServices::ResetForTests() {
    instanceSlot().reset();
}

platform::Co WaitForAllMoveCompleteBlockAndMovers() {
    if (!EnemyServices::Board()) {
        co_await platform::nextFrame();
        co_return;
    }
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
