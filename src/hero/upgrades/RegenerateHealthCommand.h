#pragma once
#include <functional>

#include "platform/Routine.h"

namespace morvane {

class Character;

class IUpgradeCommand {
public:
    virtual ~IUpgradeCommand() = default;
    virtual void Execute() = 0;
};

// Heals the hero by its regeneration once per player turn.
class RegenerateHealthCommand : public IUpgradeCommand {
public:
    explicit RegenerateHealthCommand(Character& character) : character(&character) {}
    void Execute() override {}
    // Heals (clamped at the maximum) and reports the amount when there is regeneration and health
    // to regain, then waits one frame.
    platform::Co ExecuteCoroutine(std::function<void(int)> updateUI);

private:
    Character* character;
};

} // namespace morvane
