/*
 * Decides the game's chances, either as a percentage or as a die with a winning threshold, through
 * one shared component. A handle kept in this file names that component: Instance fills it when it
 * is empty, Awake points it at the component that woke last, and OnDestroy clears it.
 */
#include "foundation/game/DiceManager.h"

#include <cstdint>

#include "foundation/core/Debug.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Text.h"

namespace morvane {
namespace {
platform::Handle<DiceManager>& instanceHandle() {
    static platform::Handle<DiceManager> handle;
    return handle;
}
} // namespace

DiceManager& DiceManager::Instance() {
    if (DiceManager* live = instanceHandle().get())
        return *live;
    if (DiceManager* onScreen = platform::Runtime::Instance().findObjectOfType<DiceManager>()) {
        instanceHandle() = onScreen->handle<DiceManager>();
        return *onScreen;
    }
    DiceManager& made = platform::Object::CreateWith<DiceManager>("DiceManager");
    instanceHandle() = made.handle<DiceManager>();
    return made;
}

void DiceManager::Awake() {
    instanceHandle() = handle<DiceManager>();
}

void DiceManager::OnDestroy() {
    // A component that was already replaced must not clear the handle of its successor.
    if (instanceHandle().get() == this)
        instanceHandle().reset();
}

bool DiceManager::RollDice(int probability) {
    // 1 to 100: a chance of 0 (Easy's trophy rule) must never succeed, 100 always.
    const int draw = platform::Random::Range(1, 101);
    return draw <= probability;
}

bool DiceManager::RollDice(int sides, int winningNumber) {
    if (sides < 1) {
        Debug::LogError(platform::format("RollDice: a die needs at least one side, not {0}.", sides));
        return false;
    }
    auto die = platform::Random::seeded(platform::DateTime::Now().Millisecond());
    // The upper bound is exclusive, hence sides + 1; INT32_MAX stays as it is because adding 1
    // would overflow. With 6 sides and winning number 5, rolls 5 and 6 succeed.
    const int roll = die->Next(1, sides == INT32_MAX ? INT32_MAX : sides + 1);
    return roll >= winningNumber;
}

} // namespace morvane
