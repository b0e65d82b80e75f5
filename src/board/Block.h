#pragma once
#include <memory>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/records/BlockInfo.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Object;
}

namespace morvane {

class BlockBehaviour;

// The model of one block: binds its saved record to its scene object. Row, column and kind
// live in the record only, so moving a block means changing its record. The board's block list
// owns the models; the scene object keeps its model alive while it exists.
class Block : public std::enable_shared_from_this<Block> {
public:
    explicit Block(std::shared_ptr<BlockInfo> info) : blockInfo(std::move(info)) {}
    virtual ~Block() = default;

    platform::Handle<BlockBehaviour> blockBehaviour; // set by CreateBlockBehaviour
    std::shared_ptr<BlockInfo> blockInfo;            // the very record the saved board holds
    bool isOuter = false;                            // mark of the loop capture

    const std::shared_ptr<BlockInfo>& GetBlockInfo() const { return blockInfo; }
    void SetBlockInfo(std::shared_ptr<BlockInfo> info) { blockInfo = std::move(info); }
    int Row() const { return blockInfo->row; }
    int Col() const { return blockInfo->col; }
    eBlockType GetBlockType() const { return static_cast<eBlockType>(blockInfo->blockType); }
    void SetBlockType(eBlockType type) { blockInfo->blockType = static_cast<int>(type); }
    // Null before the scene object is made or after it is gone.
    BlockBehaviour* GetBehaviour() const;

    // Makes the scene object from the template "Block" under the container at (col, row, 0),
    // binds and initialises it; an enemy is set to stand by and the immune enemies are
    // refreshed. The caller puts the block into the grid and the block list. Throws when the
    // template cannot be made.
    BlockBehaviour& CreateBlockBehaviour(platform::Object& container);
};

class CoinBlock : public Block {
public:
    using Block::Block;
    std::shared_ptr<CoinBlockInfo> GetBlockInfo() const {
        return std::dynamic_pointer_cast<CoinBlockInfo>(blockInfo);
    }
};

class ShieldBlock : public Block {
public:
    using Block::Block;
};

class PotionBlock : public Block {
public:
    using Block::Block;
    std::vector<std::shared_ptr<DebuffInfo>> debuffs; // created empty, never used

    // Null when the record is of another kind.
    std::shared_ptr<PotionBlockInfo> GetBlockInfo() const {
        return std::dynamic_pointer_cast<PotionBlockInfo>(blockInfo);
    }
    ePotionType GetPotionType() const;
    // Writes the type and shows its picture (an explosive one gets a new tilt).
    void SetPotionType(ePotionType potionType);
};

class SwordBlock : public Block {
public:
    using Block::Block;
    std::shared_ptr<SwordBlockInfo> GetBlockInfo() const {
        return std::dynamic_pointer_cast<SwordBlockInfo>(blockInfo);
    }
    eWeaponType GetWeaponType() const;
    void SetWeaponType(eWeaponType weaponType);
    // Only the picture: a rebuilt magic sword's record already says so.
    void ChangeToMagicSword();
};

class ChainBlock : public Block {
public:
    using Block::Block;
};

class TrophyBlock : public Block {
public:
    explicit TrophyBlock(std::shared_ptr<BlockInfo> info);
    eClassType unlockClassType; // not saved
};

class PumpkinBlock : public Block {
public:
    using Block::Block;
};

class DarkGiftBlock : public Block {
public:
    using Block::Block;
    std::shared_ptr<DarkGiftBlockInfo> GetBlockInfo() const {
        return std::dynamic_pointer_cast<DarkGiftBlockInfo>(blockInfo);
    }
};

// Declared kinds that are never made.
class CitizenBlock : public Block {
public:
    using Block::Block;
};
class ManaPotionBlock : public Block {
public:
    using Block::Block;
};

} // namespace morvane
