#pragma once
#include <string>

#include "platform/Component.h"

namespace morvane {

// The designers' own copy of the regular enemy's stat formulas, logged for a few turns.
class MonsterStatsSimulator : public platform::Component {
public:
    struct EnemyStats {
        int turn, damage, armor, health;
    };
    static constexpr int kTurns[] = {1, 41, 65, 600, 805};

    void Start() override;

    // Each formula taken to the nearest integer (halves to even); damage at least 1, health at
    // least 4.
    static EnemyStats GetEnemyStats(int turn);
    static std::string Line(const EnemyStats& stats);
    static double DamageFormula(int turn);
    static double ArmorFormula(int turn);
    static double HealthFormula(int turn);
};

} // namespace morvane
