#pragma once
#include <map>
#include <memory>

#include "enemies/EnemyBlock.h"
#include "foundation/game/TurnManager.h"

namespace morvane {

// Enemy records, and the choice of the next special kind by weights that fall once a kind
// has been chosen (a kind not yet seen is ten times as likely as one that has been).
class EnemyBlockFactory : public ISpecialEnemyFactory {
public:
    static constexpr int kUnseenWeight = 10;
    static constexpr int kSeenWeight = 1;

    static EnemyBlockFactory& Instance();
    static void ResetForTests();

    std::map<eEnemyType, int> enemyTypeWeights;

    // Each start of the game screen, for a new and a restored run.
    void Init() { InitializeWeights(); }
    void InitializeWeights();
    // -1 (None) when no candidate could be chosen.
    eEnemyType GetNextEnemyType();
    void UpdateWeights(eEnemyType encounteredType);

    std::shared_ptr<EnemyBlockInfo> CreateEnemyBlockInfo(int id);
    std::shared_ptr<EnemyBlockInfo> CreateEnemyBlockInfo(int id, int row, int col);
    std::shared_ptr<EnemyBlock> CreateEnemy(const EnemyBlock::EnemyBlockBuilder& builder) {
        return builder.Build();
    }

    // The next waiting special enemy: of that id, or of the weighted choice for -1. The choice
    // is drawn in every case, so a weight falls even when an id is given.
    void CreateSpecialEnemyBlock(int id) override;
    void CreateRareSpecialEnemyBlock(eEnemyType nextEnemyType) override;

private:
    std::shared_ptr<EnemyBlock> buildSpecial(int id);
};

} // namespace morvane
