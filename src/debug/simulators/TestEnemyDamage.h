#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace morvane {

// The designers' exponential enemy damage per difficulty, logged for every tenth turn.
class TestEnemyDamage : public platform::Component {
public:
    enum class Diff { Easy = 0, Normal = 1, Hard = 2, VeryHard = 3 };

    class EnemyDamage {
    public:
        // Throws std::invalid_argument("Invalid difficulty level.") for a name outside the four.
        static double EnemyDamageFormulaWithDynamicExponential(int turn, std::string_view difficulty);
    };

    Diff diff = Diff::Easy;

    void Start() override;

    // The damage at a turn as it is logged: the value in single precision, floored; past the
    // int range it saturates (the steepest curves leave it within a few hundred turns).
    static int Damage(int turn, std::string_view difficulty);
    // The 100 lines of turns 1, 11, ..., 991.
    std::vector<std::string> Lines() const;
};

const char* DiffName(TestEnemyDamage::Diff diff);

} // namespace morvane
