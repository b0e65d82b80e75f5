#pragma once
#include <memory>

#include "board/Debuff.h"

namespace morvane {

class EnemyBlockBase;

// The debuffs that sit on a block. ApplyEffect is one enemy turn's effect, run by the enemy
// turn over a copy of the block's list, so an effect may remove itself while it acts. Poison
// counts its own Duration; the others that count use the record's duration. A second dose
// restarts the count of a poison, a freeze and a counter-attack only.

// The enemy hits itself with its own damage (armour first) while the record's duration lasts;
// an enemy with it does not attack.
class DebuffCounterAttack : public Debuff {
public:
    static constexpr int kDuration = 1;
    using Debuff::Debuff;
    void ApplyEffect(BlockBehaviour& target) override;
    void ResetDuration() override;
    EnemyBlockBase* enemyBlock = nullptr; // the enemy last acted on
};

// The enemy takes the record's damage (armour first) each turn until the duration runs out.
class DebuffFlame : public Debuff {
public:
    static constexpr int kDamage = 1;
    static constexpr int kDuration = 3;
    using Debuff::Debuff;
    void ApplyEffect(BlockBehaviour& target) override;
};

// The block is frozen while the record's duration lasts; then it thaws and leaves.
class DebuffFreeze : public Debuff {
public:
    static constexpr int kDuration = 1;
    using Debuff::Debuff;
    void ApplyEffect(BlockBehaviour& target) override;
    void ResetDuration() override;
};

// Damage x stack straight off the health (armour ignored) for three of its own turns.
class DebuffPoison : public Debuff {
public:
    static constexpr int kDuration = 3;
    using Debuff::Debuff;
    void ApplyEffect(BlockBehaviour& target) override;
    void ResetDuration() override { Duration = kDuration; }
    bool CountsOwnDuration() const override { return true; }
};

// A broken sword or shield shows its broken picture for life and adds nothing.
class DebuffBroken : public Debuff {
public:
    static constexpr int kDuration = -1;
    using Debuff::Debuff;
    void ApplyEffect(BlockBehaviour& target) override;
};

// One hit of the hero's base damage (armour first).
class DebuffFireBreath : public Debuff {
public:
    static constexpr int kDamage = 1;
    static constexpr int kDuration = 1;
    using Debuff::Debuff;
    void ApplyEffect(BlockBehaviour& target) override;
};

// An enemy weaker in health than in armour may be marked to die (a roll of 50) when ready.
class DebuffCripple : public Debuff {
public:
    static constexpr int kDuration = 1;
    using Debuff::Debuff;
    void ApplyEffect(BlockBehaviour& target) override;
};

// No effect of its own: the enemy does not attack, and the enemy turn takes it off.
class DebuffShackles : public Debuff {
public:
    static constexpr int kDuration = 1;
    using Debuff::Debuff;
};

// Only counts its record's duration down; no rule reads it.
class DebuffLockdown : public Debuff {
public:
    static constexpr int kDuration = -1;
    using Debuff::Debuff;
    void ApplyEffect(BlockBehaviour& target) override;
};

} // namespace morvane
