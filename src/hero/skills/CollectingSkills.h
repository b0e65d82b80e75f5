#pragma once
#include <vector>

#include "hero/skills/ActiveSkill.h"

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

// These wait for the board-wide harvests, the teleport and the upgrade popup.
class SkillFireball : public PendingSkill {
public:
    enum class ExecuteType : int { Select = 0, Random = 1 };
    using PendingSkill::PendingSkill;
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

class SkillCharge : public PendingSkill {
public:
    using PendingSkill::PendingSkill;
};

class SkillGreed : public PendingSkill {
public:
    using PendingSkill::PendingSkill;
};

class SkillTeleport : public PendingSkill {
public:
    using PendingSkill::PendingSkill;
};

class SkillEnchant : public PendingSkill {
public:
    using PendingSkill::PendingSkill;
};

} // namespace morvane
