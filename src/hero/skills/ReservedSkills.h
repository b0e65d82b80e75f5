#pragma once
#include "hero/skills/ActiveSkill.h"

namespace morvane {

// Skills that act later: using one reserves it on the board (once per id) and completes at
// once; block creation, refill, the move, the enemy turn and game over consult the reservation.
class ReservingSkill : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;

protected:
    // The line logged when used; empty logs nothing.
    virtual const char* UseLine() const { return "Reserve skill"; }
};

class SkillSteal : public ReservingSkill {
public:
    using ReservingSkill::ReservingSkill;

protected:
    const char* UseLine() const override { return ""; }
};

class SkillTrap : public ReservingSkill {
public:
    using ReservingSkill::ReservingSkill;

protected:
    const char* UseLine() const override { return "(2030) : 덫 스킬을 사용했습니다."; }
};

class SkillTreasureChamber : public ReservingSkill {
public:
    using ReservingSkill::ReservingSkill;

protected:
    const char* UseLine() const override { return ""; }
};

class SkillBerserk : public ReservingSkill {
public:
    using ReservingSkill::ReservingSkill;
};

class SkillRune : public ReservingSkill {
public:
    using ReservingSkill::ReservingSkill;
};

class SkillLastStand : public ReservingSkill {
public:
    using ReservingSkill::ReservingSkill;
};

} // namespace morvane
