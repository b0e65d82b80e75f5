#pragma once

namespace morvane {

// The run's turn count as the curves' notes read it; the turn bookkeeper above installs itself
// in FormulaManager::TurnCounter().
class ITurnCounter {
public:
    virtual ~ITurnCounter() = default;
    virtual int GetTurnCount() const = 0;
};

} // namespace morvane
