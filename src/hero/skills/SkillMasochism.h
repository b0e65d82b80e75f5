#pragma once
#include "hero/skills/ActiveSkill.h"

namespace morvane {

// Every coin of the grid, reliquaries too, becomes a regular skull of this turn's strength, at
// once.
class SkillMasochism : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

} // namespace morvane
