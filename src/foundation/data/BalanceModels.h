/*
 * Declares the strategy classes behind the balance formulas, mostly generated by macros from a
 * stem and an operation name. A call on a model goes through its owned state's virtual method to
 * the formula compiled in the source file, so changing difficulty means handing the model another
 * state. Models own their states through unique_ptr and can be moved but not copied. A family has
 * to be expanded before the model that uses its interface, and the operation name has to be the
 * same in both.
 */
#pragma once
#include <memory>
#include <utility>

// Closed-form balance models: for each quantity an interface with one operation, four
// stateless difficulty states and a model that forwards to the state it holds. The formulas
// use them beyond the end of a balance curve (and always for armour ignoring).
namespace morvane {

// Declares an interface and its four states by pasting the stem into the names: EnemyArmor gives
// IEnemyArmorState, EasyEnemyArmorState and so on. The virtual destructor is needed because a
// model destroys its state through the interface pointer. The overrides are only declared, so each
// new family also needs four definitions in the source file or the program fails to link.
#define MORVANE_BALANCE_FAMILY(Stem, Op)                                                                     \
    class I##Stem##State {                                                                                   \
    public:                                                                                                  \
        virtual ~I##Stem##State() = default;                                                                 \
        virtual double Op(double x) const = 0;                                                               \
    };                                                                                                       \
    class Easy##Stem##State final : public I##Stem##State {                                                  \
    public:                                                                                                  \
        double Op(double x) const override;                                                                  \
    };                                                                                                       \
    class Normal##Stem##State final : public I##Stem##State {                                                \
    public:                                                                                                  \
        double Op(double x) const override;                                                                  \
    };                                                                                                       \
    class Hard##Stem##State final : public I##Stem##State {                                                  \
    public:                                                                                                  \
        double Op(double x) const override;                                                                  \
    };                                                                                                       \
    class VeryHard##Stem##State final : public I##Stem##State {                                              \
    public:                                                                                                  \
        double Op(double x) const override;                                                                  \
    };

// Builds the owner of one state. Op dereferences the pointer without a test, so neither the
// constructor nor SetState may be given null if Op is to be called, and a model that has been
// moved from must receive a state before its next use. SetState destroys the state held before, so
// no reference to it may be kept across the call.
#define MORVANE_BALANCE_MODEL(Model, Stem, Op)                                                               \
    class Model {                                                                                            \
    public:                                                                                                  \
        explicit Model(std::unique_ptr<I##Stem##State> state) : _state(std::move(state)) {}                  \
        void SetState(std::unique_ptr<I##Stem##State> state) { _state = std::move(state); }                  \
        double Op(double x) const { return _state->Op(x); }                                                  \
                                                                                                             \
    private:                                                                                                 \
        std::unique_ptr<I##Stem##State> _state;                                                              \
    };

// The operation name given here is repeated in the matching model row further down; if the two
// differ, the model's forwarding call doesn't compile. Regular and special enemies share operation
// names but have separate interfaces, so a state of one can't be put into a model of the other.
MORVANE_BALANCE_FAMILY(EnemyArmorIgnoreChance, CalculateChance)
MORVANE_BALANCE_FAMILY(EnemyArmorIgnoreRate, CalculateRate)
MORVANE_BALANCE_FAMILY(EnemyArmorPiercing, CalculateArmorPiercing)
MORVANE_BALANCE_FAMILY(EnemyArmor, CalculateArmor)
MORVANE_BALANCE_FAMILY(EnemyDamage, CalculateDamage)
MORVANE_BALANCE_FAMILY(EnemyDurability, CalculateDurability)
MORVANE_BALANCE_FAMILY(EnemyHealth, CalculateHealth)
MORVANE_BALANCE_FAMILY(SpecialEnemyArmorIgnoreChance, CalculateChance)
MORVANE_BALANCE_FAMILY(SpecialEnemyArmorIgnoreRate, CalculateRate)
MORVANE_BALANCE_FAMILY(SpecialEnemyArmorPiercing, CalculateArmorPiercing)
MORVANE_BALANCE_FAMILY(SpecialEnemyArmor, CalculateArmor)
MORVANE_BALANCE_FAMILY(SpecialEnemyDamage, CalculateDamage)
MORVANE_BALANCE_FAMILY(SpecialEnemyDurability, CalculateDurability)
MORVANE_BALANCE_FAMILY(SpecialEnemyHealth, CalculateHealth)

// The goal states are named without "Model": EasyExpState, EasyGoldState, EasyUpgradeState.
#define MORVANE_GOAL_FAMILY(Stem, Op)                                                                        \
    class I##Stem##ModelState {                                                                              \
    public:                                                                                                  \
        virtual ~I##Stem##ModelState() = default;                                                            \
        virtual double Op(double x) const = 0;                                                               \
    };                                                                                                       \
    class Easy##Stem##State final : public I##Stem##ModelState {                                             \
    public:                                                                                                  \
        double Op(double x) const override;                                                                  \
    };                                                                                                       \
    class Normal##Stem##State final : public I##Stem##ModelState {                                           \
    public:                                                                                                  \
        double Op(double x) const override;                                                                  \
    };                                                                                                       \
    class Hard##Stem##State final : public I##Stem##ModelState {                                             \
    public:                                                                                                  \
        double Op(double x) const override;                                                                  \
    };                                                                                                       \
    class VeryHard##Stem##State final : public I##Stem##ModelState {                                         \
    public:                                                                                                  \
        double Op(double x) const override;                                                                  \
    };                                                                                                       \
    class Stem##Model {                                                                                      \
    public:                                                                                                  \
        explicit Stem##Model(std::unique_ptr<I##Stem##ModelState> state) : _state(std::move(state)) {}       \
        void SetState(std::unique_ptr<I##Stem##ModelState> state) { _state = std::move(state); }             \
        double Op(double x) const { return _state->Op(x); }                                                  \
                                                                                                             \
    private:                                                                                                 \
        std::unique_ptr<I##Stem##ModelState> _state;                                                         \
    };

MORVANE_GOAL_FAMILY(Exp, CalculateExp)
MORVANE_GOAL_FAMILY(Gold, CalculateGold)
MORVANE_GOAL_FAMILY(Upgrade, CalculateUpgrade)

MORVANE_BALANCE_MODEL(EnemyArmorIgnoreChanceModel, EnemyArmorIgnoreChance, CalculateChance)
MORVANE_BALANCE_MODEL(EnemyArmorIgnoreRateModel, EnemyArmorIgnoreRate, CalculateRate)
MORVANE_BALANCE_MODEL(EnemyArmorPiercingModel, EnemyArmorPiercing, CalculateArmorPiercing)
MORVANE_BALANCE_MODEL(EnemyArmorModel, EnemyArmor, CalculateArmor)
MORVANE_BALANCE_MODEL(EnemyDamageModel, EnemyDamage, CalculateDamage)
MORVANE_BALANCE_MODEL(EnemyDurabilityModel, EnemyDurability, CalculateDurability)
MORVANE_BALANCE_MODEL(EnemyHealthModel, EnemyHealth, CalculateHealth)
MORVANE_BALANCE_MODEL(SpecialEnemyArmorIgnoreChanceModel, SpecialEnemyArmorIgnoreChance, CalculateChance)
MORVANE_BALANCE_MODEL(SpecialEnemyArmorIgnoreRateModel, SpecialEnemyArmorIgnoreRate, CalculateRate)
MORVANE_BALANCE_MODEL(SpecialEnemyArmorPiercingModel, SpecialEnemyArmorPiercing, CalculateArmorPiercing)
MORVANE_BALANCE_MODEL(SpecialEnemyArmorModel, SpecialEnemyArmor, CalculateArmor)
MORVANE_BALANCE_MODEL(SpecialEnemyDamageModel, SpecialEnemyDamage, CalculateDamage)
MORVANE_BALANCE_MODEL(SpecialEnemyDurabilityModel, SpecialEnemyDurability, CalculateDurability)
MORVANE_BALANCE_MODEL(SpecialEnemyHealthModel, SpecialEnemyHealth, CalculateHealth)

// Turns to the next special enemy. The states carry their three constants as fields.
class ISpecialEnemyAppearanceState {
public:
    // SpecialEnemyAppearanceModel holds its state as a unique_ptr to this interface, so destroying
    // a derived state through it depends on this destructor being virtual.
    virtual ~ISpecialEnemyAppearanceState() = default;
    // Here x is the count of special enemies so far rather than a turn, and the content check
    // raises it to 1 for the first one. The result is fractional; the check truncates it before
    // comparing.
    virtual double CalculateAppearance(double x) const = 0;
};

// Holds the one formula that all four difficulties share, which is why this family is written by
// hand instead of coming from the family macro. A difficulty gets its own curve by setting the
// protected fields in its constructor; the method needs no override for that.
class SpecialEnemyAppearanceStateBase : public ISpecialEnemyAppearanceState {
public:
    // Reads the three fields at each call, so a change a derived class makes to them takes effect
    // at once. The result stays between 6 and 9 whatever positive x is given.
    double CalculateAppearance(double x) const override;

protected:
    // Multiplied by 100 in the formula, so 0.04 adds 4 to the base at x = 1. That makes 10, which
    // the upper bound lowers to 9.
    double start = 0.04;
    // Has to stay negative for the interval to shrink as more special enemies appear; a positive
    // exponent would lengthen it up to the bound of 9.
    double exponent = -0.05;
    // The value the interval sinks towards for very large x. It equals the lower bound written in
    // the formula, so a smaller base has an effect only if that bound is lowered too.
    double baseValue = 6.0;
};

// Adds nothing to the base, so Easy answers the same as the other three. The content check accepts
// this: it reports a harder difficulty only when its interval is longer, and equal values pass.
class EasySpecialEnemyAppearanceState final : public SpecialEnemyAppearanceStateBase {};
class NormalSpecialEnemyAppearanceState final : public SpecialEnemyAppearanceStateBase {};
class HardSpecialEnemyAppearanceState final : public SpecialEnemyAppearanceStateBase {};
// If VeryHard is given constants of its own, its interval may not become longer than Hard's at the
// same count, or the content check reports it as easier.
class VeryHardSpecialEnemyAppearanceState final : public SpecialEnemyAppearanceStateBase {};

// The hand-written interface follows the I...State naming pattern, which lets the common model
// macro serve this quantity too. The macro must stand after the interface, whose method it calls.
MORVANE_BALANCE_MODEL(SpecialEnemyAppearanceModel, SpecialEnemyAppearance, CalculateAppearance)

#undef MORVANE_BALANCE_FAMILY
#undef MORVANE_GOAL_FAMILY
#undef MORVANE_BALANCE_MODEL

} // namespace morvane
