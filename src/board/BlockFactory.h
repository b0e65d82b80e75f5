#pragma once
#include <memory>

#include "foundation/core/EnumTypes.h"

namespace morvane {

class Block;
class EnemyBlockBase;
struct BlockInfo;
struct EnemyBlockInfo;

// Makes the two halves of a new block: the record of the right kind for a block type and the
// model of the right kind for a record. The next new enemy cell is where a waiting special
// enemy enters the board. Makes no scene objects and touches no grid.
class BlockFactory {
public:
    static BlockFactory& Instance();
    static void ResetForTests();

    // A record of the kind's class with row, column, type and empty effect lists.
    std::shared_ptr<BlockInfo> CreateBlockInfo(int row, int col, eBlockType blockType) const;
    // The model over the record; a new enemy cell (isLoadFrom false) may be taken by the
    // waiting special enemy. Throws std::invalid_argument "Invalid block type : {0}" for a
    // type outside the kinds, and when a record is not of its kind's class.
    std::shared_ptr<Block> CreateBlock(std::shared_ptr<BlockInfo> record, bool isLoadFrom) const;
    std::shared_ptr<EnemyBlockBase> CreateEnemyBlock(std::shared_ptr<BlockInfo> record) const;
    std::shared_ptr<EnemyBlockBase> CreateReqularEnemyBlock(std::shared_ptr<BlockInfo> record) const;

    // Builds through the installed enemy builder; throws std::logic_error when none is.
    static std::shared_ptr<EnemyBlockBase> BuildEnemy(std::shared_ptr<EnemyBlockInfo> info);
};

} // namespace morvane
