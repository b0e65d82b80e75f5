#pragma once
#include "foundation/core/EnumTypes.h"
#include "hero/skills/ActiveSkill.h"

namespace morvane {

class BlockBehaviour;

// A one-turn boost on every block of one kind: the block yields double in this turn's move.
class BoostSkill : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;

protected:
    virtual void BoostAll() = 0;
    static void Boost(BlockBehaviour& block, eBuff buff);
};

class SkillBoostDamage : public BoostSkill {
public:
    using BoostSkill::BoostSkill;

protected:
    void BoostAll() override;
};

class SkillBoostHealth : public BoostSkill {
public:
    using BoostSkill::BoostSkill;

protected:
    void BoostAll() override;
};

class SkillBoostArmor : public BoostSkill {
public:
    using BoostSkill::BoostSkill;

protected:
    void BoostAll() override;
};

class SkillBoostGold : public BoostSkill {
public:
    using BoostSkill::BoostSkill;

protected:
    void BoostAll() override;
};

// Conversions in place, finished in the same call.
class SkillManaPotion : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

class SkillExplosivePotion : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

class SkillVolley : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

class SkillMagicSword : public ActiveSkill {
public:
    enum class ExecuteType : int { Select = 0, Random = 1 };
    using ActiveSkill::ActiveSkill;
    void Execute() override;
    ExecuteType executeType = ExecuteType::Random;
};

class SkillHaste : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

// Conversions of every block of one kind, in place or by replacement.
class SkillDazzle : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

class SkillGoldenTouch : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

class SkillScavenge : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

// Shuffles the whole visible board at once.
class SkillEarthquake : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

} // namespace morvane
