#pragma once
#include <memory>
#include <vector>

#include "hero/skills/ActiveSkill.h"
#include "platform/Routine.h"

namespace morvane {

class BlockBehaviour;

// Gathers blocks of a kind into the board's work list, flies their rewards, refills the board
// and completes once everything has landed. Input is refused meanwhile.
class GatheringSkill : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;

protected:
    virtual void Gather() = 0;
    virtual void OnStart() {}
    virtual void OnEnd() {}
    void Settle();
};

class SkillHeal : public GatheringSkill {
public:
    using GatheringSkill::GatheringSkill;

protected:
    void Gather() override;
    void OnStart() override;
    void OnEnd() override;
};

class SkillRepair : public GatheringSkill {
public:
    using GatheringSkill::GatheringSkill;

protected:
    void Gather() override;
};

class SkillTreasure : public GatheringSkill {
public:
    using GatheringSkill::GatheringSkill;

protected:
    void Gather() override;
    void OnStart() override;
    void OnEnd() override;
};

class SkillElixir : public GatheringSkill {
public:
    using GatheringSkill::GatheringSkill;

protected:
    void Gather() override;
    void OnEnd() override;
};

// Collects every coin, shield and potion; used from a slot it leaves the slot (once only).
class SkillWish : public GatheringSkill {
public:
    using GatheringSkill::GatheringSkill;
    void Execute() override;

protected:
    void Gather() override;
    void OnEnd() override;
};

// Harvests a random 3 x 3 area of the board.
class SkillFireball : public ActiveSkill {
public:
    enum class ExecuteType : int { Select = 0, Random = 1 };
    using ActiveSkill::ActiveSkill;
    void Execute() override;
    ExecuteType executeType = ExecuteType::Random;
};

// Harvests one random row of the board.
class SkillSlash : public ActiveSkill {
public:
    enum class ExecuteType : int { Select = 0, Random = 1 };
    using ActiveSkill::ActiveSkill;
    void Execute() override;
    ExecuteType executeType = ExecuteType::Random;
};

// Harvests the outer ring of the board.
class SkillCharge : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

// Kills every skull standing next to a coin, for its reward.
class SkillGreed : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

// Replaces the whole board by new blocks without skulls.
class SkillTeleport : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;

private:
    platform::Co CoCompleteAfterTeleport(std::shared_ptr<Skill> keep);
};

} // namespace morvane
