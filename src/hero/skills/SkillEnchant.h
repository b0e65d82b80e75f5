#pragma once
#include "hero/skills/ActiveSkill.h"

namespace morvane {

// The item-upgrade choice: input is refused while the choice is open, and the skill completes
// once it has closed. Without a choice to open it completes at once.
class SkillEnchant : public ActiveSkill {
public:
    explicit SkillEnchant(int id);
    explicit SkillEnchant(std::shared_ptr<SkillInfo> info);
    void Execute() override;
};

} // namespace morvane
