#pragma once
#include "enemies/EnemyServices.h"

namespace morvane {

// The enemies' questions answered by the run's board; EnemyServices falls back on it when no
// other board is installed.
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

} // namespace morvane
