#pragma once
#include "hero/skills/ActiveSkill.h"

namespace morvane {

// Every regular skull of the visible board becomes a sword, at once; special enemies stay.
class SkillDisarm : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

// In no registry map (nothing makes it); does what Disarm does.
class SkillDisarmSword : public SkillDisarm {
public:
    explicit SkillDisarmSword(int id) : SkillDisarm(id) {}
    void Execute() override;
};

} // namespace morvane
