/*
 * Evaluates three quadratic curves of the turn number, rounds them to whole stats and logs one
 * coloured line per sampled turn.
 */
#include "debug/simulators/MonsterStatsSimulator.h"

#include <algorithm>

#include "foundation/core/Debug.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace morvane {

double MonsterStatsSimulator::DamageFormula(int turn) {
    const double t = turn;
    return 0.0117 * t + 0.486 + 1.74e-6 * t * t;
}

double MonsterStatsSimulator::ArmorFormula(int turn) {
    const double t = turn;
    // The squared term is subtracted, so armor falls slightly behind a straight line, while it
    // lifts the other two curves.
    return 0.0175 * t + 0.156 - 1.26e-7 * t * t;
}

double MonsterStatsSimulator::HealthFormula(int turn) {
    const double t = turn;
    return 0.0466 * t + 1.12 + 1.68e-6 * t * t;
}

MonsterStatsSimulator::EnemyStats MonsterStatsSimulator::GetEnemyStats(int turn) {
    const int damage = platform::toInt32(platform::roundHalfEven(DamageFormula(turn)));
    const int armor = platform::toInt32(platform::roundHalfEven(ArmorFormula(turn)));
    const int health = platform::toInt32(platform::roundHalfEven(HealthFormula(turn)));
    // The minimums matter early: at turn 1 damage is about 0.498 and rounds to 0, then becomes 1;
    // health rounds to 1, then becomes 4. Armor has no minimum and stays 0.
    return {turn, std::max(1, damage), armor, std::max(4, health)};
}

std::string MonsterStatsSimulator::Line(const EnemyStats& s) {
    return platform::format("<color=yellow>turn: {0}</color>, dmg: {1}, armor: {2}, hp: {3}", s.turn,
                            s.damage, s.armor, s.health);
}

void MonsterStatsSimulator::Start() {
    for (int turn : kTurns)
        Debug::Log(Line(GetEnemyStats(turn)));
}

} // namespace morvane
