#pragma once
#include <optional>
#include <string_view>

#include "foundation/core/Slot.h"
#include "foundation/data/ITurnCounter.h"

namespace morvane {

// The balance numbers of a run: enemy statistics by turn and the three goals by level, read
// from the balance curves and computed with the difficulty's model beyond a curve's end.
// Difficulties are the numbers of eDifficulty (0 Easy to 3 VeryHard); any other answers 0.
class FormulaManager {
public:
    static FormulaManager& Instance();
    // The turn count for the out-of-range note; none installed reads as the first turn.
    static Slot<const ITurnCounter>& TurnCounter();

    int EnemyDamageFormula(int turn, int diff) const;
    int EnemyArmorFormula(int turn, int diff) const;
    int EnemyHealthFormula(int turn, int diff) const;
    int EnemyArmorDurabilityFormula(int turn, int diff) const;
    int EnemyArmorPiercingFormula(int turn, int diff) const;
    int SpecialEnemyDamageFormula(int turn, int diff) const;
    int SpecialEnemyArmorFormula(int turn, int diff) const;
    int SpecialEnemyHealthFormula(int turn, int diff) const;
    int SpecialEnemyArmorDurabilityFormula(int turn, int diff) const;
    int SpecialEnemyArmorPiercingFormula(int turn, int diff) const;

    // Always from the model: armour ignoring grows along its curve whatever files are packaged.
    int EnemyArmorIgnoreChanceFormula(int turn, int diff) const;
    int EnemyArmorIgnoreRateFormula(int turn, int diff) const;
    int SpecialEnemyArmorIgnoreChanceFormula(int turn, int diff) const;
    int SpecialEnemyArmorIgnoreRateFormula(int turn, int diff) const;

    // The amount needed to complete that level; a whole number from a curve, the model's
    // exact value beyond it. Callers truncate.
    double GetNextGoldGoal(int level, int diff) const;
    double GetNextUpgradeGoal(int level, int diff) const;
    double GetNextExpGoal(int level, int diff) const;

    // The model a curve key falls back to, evaluated at x without notes: the enemy keys and
    // the four armour-ignore quantities ("enemy_armor_ignore_chance", "enemy_armor_ignore_rate"
    // and their "special_" twins) at the turn, the goals at the level, the appearance at its x.
    // None for an unknown key or difficulty.
    static std::optional<double> ModelValue(std::string_view key, int diff, double x);

    static void ResetForTests();
};

} // namespace morvane
