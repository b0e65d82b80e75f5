#pragma once
#include "hero/skills/ActiveSkill.h"

namespace morvane {

class BlockBehaviour;

// A status put at once on the skulls of the board that it names.
class EnemyStatusSkill : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;

protected:
    virtual bool Takes(const BlockBehaviour& enemy) const;
    virtual void Apply(BlockBehaviour& enemy) = 0;
};

class SkillCounterAttack : public EnemyStatusSkill {
public:
    using EnemyStatusSkill::EnemyStatusSkill;

protected:
    void Apply(BlockBehaviour& enemy) override;
};

class SkillFreeze : public EnemyStatusSkill {
public:
    using EnemyStatusSkill::EnemyStatusSkill;

protected:
    void Apply(BlockBehaviour& enemy) override;
};

class SkillShatter : public EnemyStatusSkill {
public:
    using EnemyStatusSkill::EnemyStatusSkill;

protected:
    bool Takes(const BlockBehaviour& enemy) const override;
    void Apply(BlockBehaviour& enemy) override;
};

// One special enemy becomes regular (keeping its numbers), or one regular becomes special.
// (Declared above.)
// These wait for the enemy death and rewards through the board.
class SkillExorcise : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

class SkillBigGameHunter : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

// Removes one special enemy from the board, without reward; input is refused until the board
// has settled.
class SkillBanish : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

} // namespace morvane
