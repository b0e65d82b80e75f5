#pragma once
#include "platform/Component.h"

namespace morvane {

// Percentage rolls (the trophy drop of a killed enemy, the Cripple debuff).
class DiceManager : public platform::Component {
public:
    // The current instance; else the first on the screen; else a new object "DiceManager".
    static DiceManager& Instance();

    void Awake() override; // the newest one becomes the instance
    void OnDestroy() override;

    // Draws a whole number from 1 to 100; succeeds when it is at most `probability`, so 0 never
    // succeeds and 100 always does.
    bool RollDice(int probability);
    // A generator seeded with the local clock's millisecond rolls 1 to `sides`; succeeds when the
    // roll is at least `winningNumber`.
    bool RollDice(int sides, int winningNumber);
};

} // namespace morvane
