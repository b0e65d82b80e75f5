#pragma once
#include "enemies/EnemyServices.h"

namespace morvane {

// The enemies' questions answered by the run's board, and the hero the board was given.
// EnemyServices falls back on these when nothing else is installed.
class BoardEnemyQueries : public IEnemyBoard {
public:
    bool AnySpecialBlocksOnBoard(eEnemyType type) const override;
    bool AnyMimicGroveCloneOnBoard() const override;
    std::vector<EnemyBlock*> GetAllEnemyBlocks() const override;
    bool AnyBlockMoving() const override;
    int MoverCount() const override;
    void ClearBlockList() override;
    int CountDarkGiftCandidates() const override;
    void ChangeToDarkGift(int candidateIndex) override;
};

class BoardHero : public IEnemyHero {
public:
    bool HasFlask(eFlaskType type, eFlask flask) const override;
    bool IsItemUpgraded(eUpgradeType upgrade) const override;
    eRaceType GetRaceType() const override;
    int GetArmorPiercing() const override;
    void UnSealSkillSlot() override;
};

} // namespace morvane
