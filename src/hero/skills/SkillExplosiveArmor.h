#pragma once
#include "hero/skills/ActiveSkill.h"

namespace morvane {

class BlockBehaviour;

// Every skull of the visible board takes the hero's armour (whole points) as damage; the armour
// is not spent. The slain give their rewards, a slain Lich leaves its reliquary, the board
// refills, and the skill completes once everything has settled. Input is refused meanwhile.
class SkillExplosiveArmor : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;

private:
    // The slain skull's reward; true when it is a Lich, which leaves its reliquary.
    bool Reward(BlockBehaviour& enemy);
};

} // namespace morvane
