/*
 * Turns a turn or level plus a difficulty into a balance number. A turn formula looks up the curve
 * of its key in BalanceManager and truncates the element at that turn; outside the curve it builds
 * the key's model with the state of the difficulty, evaluates it and truncates the result. The
 * goals work alike with levels counted from 1, but hand back the model's value unrounded. The
 * armour-ignore formulas go straight to the model, and ModelValue gives the bare model result by
 * key.
 */
#include "foundation/data/FormulaManager.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/Debug.h"
#include "foundation/core/EnumTypes.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/BalanceModels.h"
#include "platform/Numbers.h"
#include "platform/Singletons.h"

namespace morvane {

namespace {

// Builds the model with the Easy state, replaces the state by difficulty and evaluates it;
// none for a difficulty outside 0 to 3.
template <class Model, class Easy, class Normal, class Hard, class VeryHard, class Op>
std::optional<double> evaluate(int diff, double x, Op op) {
    // The Easy state goes in at construction, so case 0 has nothing to replace and the model
    // already holds a state when op runs.
    Model model(std::make_unique<Easy>());
    switch (diff) {
    case 0:
        break;
    case 1:
        model.SetState(std::make_unique<Normal>());
        break;
    case 2:
        model.SetState(std::make_unique<Hard>());
        break;
    case 3:
        model.SetState(std::make_unique<VeryHard>());
        break;
    default:
        // Leaves before op runs; truncatedModel and goal turn this none into 0, while ModelValue
        // passes it on.
        return std::nullopt;
    }
    return op(model, x);
}

// Pastes Stem into five type names: EnemyDamage gives EnemyDamageModel and EasyEnemyDamageState
// through VeryHardEnemyDamageState, so a new Stem needs all five types. The lambda captures
// nothing; diff and x travel as arguments.
#define MORVANE_EVALUATE(Stem, Op, diff, x)                                                                  \
    evaluate<Stem##Model, Easy##Stem##State, Normal##Stem##State, Hard##Stem##State, VeryHard##Stem##State>( \
        diff, x, [](const Stem##Model& m, double v) { return m.Op(v); })

// The callers of difficultyNote return before it when the model gives none, so the empty text
// stands only for a number evaluate has already refused.
const char* difficultyWord(int diff) {
    switch (diff) {
    case 0:
        return "Easy";
    case 1:
        return "Normal";
    case 2:
        return "Hard";
    case 3:
        return "Very Hard";
    }
    return "";
}

// Takes the model's value before truncation, so the logged number may differ from the integer a
// formula answers.
void difficultyNote(int diff, double x, double value, const char* quantity) {
    Debug::Log(std::string(difficultyWord(diff)) + " Difficulty: x = " + platform::shortForm(x) + ", " +
               quantity + " = " + platform::shortForm(value));
}

std::string difficultyName(int diff) {
    return EnumToString(static_cast<eDifficulty>(diff));
}

// The list is borrowed by reference from BalanceManager; callers read it within one call and do
// not keep it.
const std::vector<double>& curve(const char* key, int diff) {
    return BalanceManager::Instance().GetList(key, static_cast<eDifficulty>(diff));
}

// An index equal to the size is already outside: with 30 elements, 29 is read from the curve and
// 30 goes to the model. An empty list holds no index, so every turn then goes to the model.
bool inCurve(int index, const std::vector<double>& list) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Logged before the model is evaluated, so it also appears when the model then refuses the
// difficulty.
void modelNote(int turn) {
    Debug::Log("턴 값이 유효하지 않아서 공식으로 계산합니다: " + std::to_string(turn));
}

// The model's value at x truncated, with its note; 0 for an unknown difficulty.
int truncatedModel(std::optional<double> value, int diff, double x, const char* quantity) {
    // Returns before the note, so an unknown difficulty gives 0 without a value line in the log.
    if (!value)
        return 0;
    int result = platform::toInt32(*value);
    difficultyNote(diff, x, *value, quantity);
    return result;
}

} // namespace

// The object has no data members of its own; the numbers come from BalanceManager and the models
// on each call.
FormulaManager& FormulaManager::Instance() {
    return ProcessInstance<FormulaManager>::Get("FormulaManager");
}

// The turn counter sits in a static of TurnCounter, not in the instance, and is not named here.
void FormulaManager::ResetForTests() {
    ProcessInstance<FormulaManager>::Drop();
}

// Defines one whole member function. The turn indexes the curve from 0 without an offset, so turn
// 3 reads the fourth element, and 14.8 there answers 14. A turn outside the curve reaches the
// model as it is, negative ones included.
#define MORVANE_TURN_FORMULA(Name, Key, Stem, Op, Quantity)                                                  \
    int FormulaManager::Name(int turn, int diff) const {                                                     \
        const std::vector<double>& list = curve(Key, diff);                                                  \
        if (inCurve(turn, list))                                                                             \
            return platform::toInt32(list[turn]);                                                            \
        modelNote(turn);                                                                                     \
        const double x = turn;                                                                               \
        return truncatedModel(MORVANE_EVALUATE(Stem, Op, diff, x), diff, x, Quantity);                       \
    }

// Each key here is paired with the same Stem and Op in ModelValue; change both together, or
// ModelValue stops matching the fallback of the formula.
MORVANE_TURN_FORMULA(EnemyDamageFormula, "enemy_damage", EnemyDamage, CalculateDamage, "Damage")
MORVANE_TURN_FORMULA(EnemyArmorFormula, "enemy_armor", EnemyArmor, CalculateArmor, "Armor")
MORVANE_TURN_FORMULA(EnemyArmorPiercingFormula, "enemy_armor_piercing", EnemyArmorPiercing,
                     CalculateArmorPiercing, "Armor Piercing")
MORVANE_TURN_FORMULA(SpecialEnemyDamageFormula, "special_enemy_damage", SpecialEnemyDamage, CalculateDamage,
                     "Damage")
MORVANE_TURN_FORMULA(SpecialEnemyArmorFormula, "special_enemy_armor", SpecialEnemyArmor, CalculateArmor,
                     "Armor")
MORVANE_TURN_FORMULA(SpecialEnemyHealthFormula, "special_enemy_health", SpecialEnemyHealth, CalculateHealth,
                     "Health")
MORVANE_TURN_FORMULA(SpecialEnemyArmorDurabilityFormula, "special_enemy_durability", SpecialEnemyDurability,
                     CalculateDurability, "Durability")
MORVANE_TURN_FORMULA(SpecialEnemyArmorPiercingFormula, "special_enemy_armor_piercing",
                     SpecialEnemyArmorPiercing, CalculateArmorPiercing, "Armor Piercing")

int FormulaManager::EnemyHealthFormula(int turn, int diff) const {
    // Follows the steps of MORVANE_TURN_FORMULA, written out because it logs more. The first line
    // comes before the range check, so the list's size is logged for turns outside the curve too.
    const std::vector<double>& list = curve("enemy_health", diff);
    Debug::Log("<color=lime>turn: " + std::to_string(turn) + ", diff: " + std::to_string(diff) +
               "</color>, " + std::to_string(list.size()));
    if (inCurve(turn, list)) {
        int health = platform::toInt32(list[turn]);
        Debug::Log("<color=lime>turn: " + std::to_string(turn) + ", diff: " + std::to_string(diff) +
                   ", health: " + std::to_string(health) + "</color>, " + std::to_string(list.size()));
        return health;
    }
    modelNote(turn);
    const double x = turn;
    return truncatedModel(MORVANE_EVALUATE(EnemyHealth, CalculateHealth, diff, x), diff, x, "Health");
}

int FormulaManager::EnemyArmorDurabilityFormula(int turn, int diff) const {
    Debug::Log("<color=lime>[EnemyArmorDurabilityFormula]</color>");
    const std::vector<double>& list = curve("enemy_durability", diff);
    // Captures by reference, which holds because it is called only inside this function. Both the
    // curve path and the model path end with it.
    auto note = [&](const char* lead, int durability) {
        Debug::Log(std::string("<color=lime>[EnemyArmorDurabilityFormula] ") + lead +
                   "diff: " + difficultyName(diff) + ", turn: " + std::to_string(turn) +
                   ", durability: " + std::to_string(durability) + "</color>");
    };
    if (inCurve(turn, list)) {
        int durability = platform::toInt32(list[turn]);
        note(": ", durability);
        return durability;
    }
    modelNote(turn);
    const double x = turn;
    // An unknown difficulty gives 0 here, and the note below still logs that 0 although
    // truncatedModel stayed silent.
    int durability = truncatedModel(MORVANE_EVALUATE(EnemyDurability, CalculateDurability, diff, x), diff, x,
                                    "Durability");
    note("턴 값이 유효하지 않아서 공식으로 계산합니다: ", durability);
    return durability;
}

// Never calls curve or modelNote: using the model is the normal path here, not a fallback. The
// result is still truncated, so a model value of 7.9 answers 7.
#define MORVANE_MODEL_FORMULA(Name, Stem, Op, Quantity)                                                      \
    int FormulaManager::Name(int turn, int diff) const {                                                     \
        const double x = turn;                                                                               \
        return truncatedModel(MORVANE_EVALUATE(Stem, Op, diff, x), diff, x, Quantity);                       \
    }

MORVANE_MODEL_FORMULA(EnemyArmorIgnoreChanceFormula, EnemyArmorIgnoreChance, CalculateChance, "chance")
MORVANE_MODEL_FORMULA(EnemyArmorIgnoreRateFormula, EnemyArmorIgnoreRate, CalculateRate, "rate")
MORVANE_MODEL_FORMULA(SpecialEnemyArmorIgnoreChanceFormula, SpecialEnemyArmorIgnoreChance, CalculateChance,
                      "chance")
MORVANE_MODEL_FORMULA(SpecialEnemyArmorIgnoreRateFormula, SpecialEnemyArmorIgnoreRate, CalculateRate, "rate")

namespace {

// A level-indexed goal: the curve element [level - 1] truncated, else the model unrounded.
template <class Evaluate, class OutOfRangeNote>
double goal(const char* key, const char* name, const char* quantity, int level, int diff, Evaluate eval,
            OutOfRangeNote outOfRange) {
    // Levels count from 1 and elements from 0, hence the shift by one: with 20 elements, level 1
    // reads element 0, level 20 reads element 19, and levels 0 and 21 go to the model.
    const std::vector<double>& list = curve(key, diff);
    if (level >= 1 && static_cast<size_t>(level) <= list.size()) {
        const double element = list[level - 1];
        Debug::Log(std::string("<color=yellow>") + name + ": " + std::to_string(level) + ", " +
                   std::to_string(diff) + ", " + platform::shortForm(element) + "</color>");
        // Truncated as a double rather than through toInt32, so a goal beyond the range of int
        // keeps its size.
        return std::trunc(element);
    }
    // The caller supplies the note because the goals word it differently; it gets the curve's
    // length and runs before the model does.
    outOfRange(list.size());
    const double x = level;
    std::optional<double> value = eval(diff, x);
    if (!value)
        return 0;
    difficultyNote(diff, x, *value, quantity);
    // Left with its fraction, unlike the curve branch: a model value of 150.6 comes back as 150.6,
    // while a curve element of 150.6 comes back as 150.
    return *value;
}

// The slot may be empty, so the pointer is tested before use. The count only feeds the log text
// and does not affect a goal.
int turnCount() {
    const ITurnCounter* counter = FormulaManager::TurnCounter().Get();
    return counter ? counter->GetTurnCount() : 1;
}

// The gold and upgrade goals' note when the level is outside the curve.
void rangeNote(int level, size_t length) {
    Debug::Log("범위를 벗어났습니다.: turn count: " + std::to_string(turnCount()) +
               ", level: " + std::to_string(level) + ", list: " + std::to_string(length));
}

} // namespace

// Compares the key exactly, one name after another, and returns at the first match. A known key
// with a difficulty outside 0 to 3 also gives none, from evaluate itself.
std::optional<double> FormulaManager::ModelValue(std::string_view key, int diff, double x) {
#define MORVANE_KEY(Name, Stem, Op)                                                                          \
    if (key == Name)                                                                                         \
        return MORVANE_EVALUATE(Stem, Op, diff, x);
    // The list covers the curve keys, the four armour-ignore quantities and
    // special_enemy_appearance, which no formula method of this class uses. A new formula needs
    // its line here to be found by key.
    MORVANE_KEY("enemy_armor", EnemyArmor, CalculateArmor)
    MORVANE_KEY("enemy_armor_piercing", EnemyArmorPiercing, CalculateArmorPiercing)
    MORVANE_KEY("enemy_damage", EnemyDamage, CalculateDamage)
    MORVANE_KEY("enemy_durability", EnemyDurability, CalculateDurability)
    MORVANE_KEY("enemy_health", EnemyHealth, CalculateHealth)
    MORVANE_KEY("exp_goal", Exp, CalculateExp)
    MORVANE_KEY("gold_goal", Gold, CalculateGold)
    MORVANE_KEY("special_enemy_appearance", SpecialEnemyAppearance, CalculateAppearance)
    MORVANE_KEY("special_enemy_armor", SpecialEnemyArmor, CalculateArmor)
    MORVANE_KEY("special_enemy_armor_piercing", SpecialEnemyArmorPiercing, CalculateArmorPiercing)
    MORVANE_KEY("special_enemy_damage", SpecialEnemyDamage, CalculateDamage)
    MORVANE_KEY("special_enemy_durability", SpecialEnemyDurability, CalculateDurability)
    MORVANE_KEY("special_enemy_health", SpecialEnemyHealth, CalculateHealth)
    MORVANE_KEY("upgrade_goal", Upgrade, CalculateUpgrade)
    MORVANE_KEY("enemy_armor_ignore_chance", EnemyArmorIgnoreChance, CalculateChance)
    MORVANE_KEY("enemy_armor_ignore_rate", EnemyArmorIgnoreRate, CalculateRate)
    MORVANE_KEY("special_enemy_armor_ignore_chance", SpecialEnemyArmorIgnoreChance, CalculateChance)
    MORVANE_KEY("special_enemy_armor_ignore_rate", SpecialEnemyArmorIgnoreRate, CalculateRate)
#undef MORVANE_KEY
    return std::nullopt;
}

// A static inside the function is built on first use, so the slot can be filled from other static
// initialisers regardless of their order. The reference lets the caller install a counter in it.
Slot<const ITurnCounter>& FormulaManager::TurnCounter() {
    static Slot<const ITurnCounter> slot;
    return slot;
}

// The evaluating lambda takes the difficulty and x from goal; only the note captures the level,
// and goal calls it before returning.
double FormulaManager::GetNextGoldGoal(int level, int diff) const {
    return goal(
        "gold_goal", "GetNextGoldGoal", "Gold", level, diff,
        [](int d, double x) { return MORVANE_EVALUATE(Gold, CalculateGold, d, x); },
        [&](size_t length) { rangeNote(level, length); });
}

// Differs from the gold goal only in curve key, model and log words; both share rangeNote.
double FormulaManager::GetNextUpgradeGoal(int level, int diff) const {
    return goal(
        "upgrade_goal", "GetNextUpgradeGoal", "goal", level, diff,
        [](int d, double x) { return MORVANE_EVALUATE(Upgrade, CalculateUpgrade, d, x); },
        [&](size_t length) { rangeNote(level, length); });
}

// Uses its own out-of-range note, which names the level alone and ignores the curve's length and
// the turn count.
double FormulaManager::GetNextExpGoal(int level, int diff) const {
    return goal(
        "exp_goal", "GetNextExpGoal", "EXP", level, diff,
        [](int d, double x) { return MORVANE_EVALUATE(Exp, CalculateExp, d, x); },
        [&](size_t) {
            Debug::Log("레벨 값이 유효하지 않아서 공식으로 계산합니다: " + std::to_string(level));
        });
}

} // namespace morvane
