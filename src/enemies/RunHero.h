#pragma once
#include "enemies/EnemyServices.h"

namespace morvane {

// The enemies' questions answered by the hero of the current run (none between runs: no
// flask, no upgrade, no race).
class RunHero : public IEnemyHero {
public:
    bool HasFlask(eFlaskType type, eFlask flask) const override;
    bool IsItemUpgraded(eUpgradeType upgrade) const override;
    eRaceType GetRaceType() const override;
    int GetArmorPiercing() const override;
    int GetPoisonFor3Turns() const override;
    void UnSealSkillSlot() override;
};

} // namespace morvane
