#pragma once
#include <climits>
#include <memory>

#include "board/Debuff.h"

namespace morvane {

class Character;

// The debuffs that sit on the hero and change its statistics while held (the statistic rules
// are in the hero's getters). A second one of a kind raises the held one's stack. Their
// durations are never counted.

// Loses damage x stack health at the start of each announced player turn.
class PoisonDebuff : public Debuff {
public:
    static constexpr int kDamage = 3;
    PoisonDebuff();
    explicit PoisonDebuff(std::shared_ptr<DebuffInfo> info) : Debuff(std::move(info)) {}
    void Execute(Character& target);
};

// Maximum armour lower by the stack, at least 1.
class FractureDebuff : public Debuff {
public:
    FractureDebuff();
    explicit FractureDebuff(std::shared_ptr<DebuffInfo> info) : Debuff(std::move(info)) {}
    void Execute(Character&) {}
};

// Bonus-coin chance lower by 5 x stack (at least 20), luck and health per potion by the stack.
class UnfortunateDebuff : public Debuff {
public:
    UnfortunateDebuff();
    explicit UnfortunateDebuff(std::shared_ptr<DebuffInfo> info) : Debuff(std::move(info)) {}
    void Execute(Character&) {}
};

// Base damage halved while the hero's mortal Freezing stands on the board.
class WeakDebuff : public Debuff {
public:
    WeakDebuff();
    explicit WeakDebuff(std::shared_ptr<DebuffInfo> info) : Debuff(std::move(info)) {}
    void Execute(Character&) {}
};

// Nothing makes it.
class SniperDebuff : public Debuff {
public:
    explicit SniperDebuff(std::shared_ptr<DebuffInfo> info) : Debuff(std::move(info)) {}
    void Execute(Character&) {}
};

// The hero debuff of a saved record's kind, on that record; none for a kind that is not a hero
// debuff.
std::shared_ptr<Debuff> RestoreHeroDebuff(const std::shared_ptr<DebuffInfo>& info);

} // namespace morvane
