#include "foundation/game/DiceManager.h"

#include "foundation/Debug.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace morvane {
namespace {
platform::Handle<DiceManager> &instanceHandle() {
    static platform::Handle<DiceManager> handle;
    return handle;
}
} // namespace

DiceManager &DiceManager::Instance() {
    if (DiceManager *live = instanceHandle().get())
        return *live;
    if (DiceManager *onScreen = platform::Runtime::Instance().findObjectOfType<DiceManager>()) {
        instanceHandle() = onScreen->handle<DiceManager>();
        return *onScreen;
    }
    DiceManager &made = platform::Object::CreateWith<DiceManager>("DiceManager");
    instanceHandle() = made.handle<DiceManager>();
    return made;
}

void DiceManager::Awake() {
    instanceHandle() = handle<DiceManager>();
}

void DiceManager::OnDestroy() {
    if (instanceHandle().get() == this)
        instanceHandle().reset();
}

bool DiceManager::RollDice(int probability) {
    (void)probability;
    Debug::LogError("RollDice: no random source yet.");
    return false;
}

bool DiceManager::RollDice(int sides, int winningNumber) {
    (void)sides;
    (void)winningNumber;
    Debug::LogError("RollDice: no random source yet.");
    return false;
}

} // namespace morvane
