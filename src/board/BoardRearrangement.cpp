/*
 * Changes what already lies on the board: it converts blocks to another kind, swaps two, shuffles
 * them all or dims them. A conversion makes a new block for the cell and removes the old one,
 * while swapping and shuffling keep the blocks and rewrite both the grid cell and the block's own
 * coordinates, which must agree.
 */
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/BlockFactory.h"
#include "board/Board.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

namespace {

// Accepts null, so a log line can be built for a block without a model.
std::string Describe(const Block* model) {
    if (!model)
        return "null";
    return platform::format("{0}({1},{2})", model->GetBlockType(), model->Row(), model->Col());
}

} // namespace

BlockBehaviour& Board::ChangeBlockByType(BlockBehaviour& block, eBlockType type) {
    // Taken before the removal, since the reference must not be used afterwards; callers go on
    // with the returned block.
    const int row = block.Row(), col = block.Col();
    RemoveBlock(block);
    return PlaceKind(row, col, type);
}

// The sword takes the cell first; the target then only loses its model and object.
BlockBehaviour& Board::ConvertCoinToSword(BlockBehaviour& target) {
    BlockBehaviour& sword = PlaceKind(target.Row(), target.Col(), eBlockType::sword);
    // Logged before RemoveBlock, while the target still has a model to describe.
    Debug::Log(platform::format("[ConvertCoinToSword] {0} => {1}", Describe(target.GetBlock()),
                                Describe(sword.GetBlock())));
    RemoveBlock(target);
    return sword;
}

void Board::ConvertAllCoinToEnemy() {
    platform::Object* c = container.get();
    if (!c) {
        Debug::LogError("ConvertAllCoinToEnemy: the board has no container");
        return;
    }
    // Collected first, so the board is not changed while it is being walked.
    std::vector<BlockBehaviour*> coins;
    for (int row = 0; row < GridRows(); ++row)
        for (int col = 0; col < maxCol; ++col)
            if (BlockBehaviour* b = GetBlockBehaviour(row, col); b && b->BlockType() == eBlockType::coin)
                coins.push_back(b);
    for (BlockBehaviour* coin : coins) {
        const int row = coin->Row(), col = coin->Col();
        std::shared_ptr<EnemyBlockBase> enemy = BlockFactory::Instance().CreateReqularEnemyBlock(
            BlockFactory::Instance().CreateBlockInfo(row, col, eBlockType::enemy));
        blocks.push_back(enemy);
        enemy->ApplyFormulaStatRegularEnemy();
        BlockBehaviour& view = enemy->CreateBlockBehaviour(*c);
        view.UpdateStats();
        RemoveBlock(*coin);
        // Written after the removal, so the cell ends up with the enemy whatever RemoveBlock
        // leaves in it.
        At(row, col) = BlockRef(&view);
    }
}

void Board::ConvertAllEnemyToSword() {
    const std::vector<BlockBehaviour*> skulls = GetAllRegularEnemyBlockBehaviours();
    Debug::Log(platform::format("Skull count: {0}", int(skulls.size())));
    for (BlockBehaviour* skull : skulls) {
        const int row = skull->Row(), col = skull->Col();
        RemoveBlock(*skull);
        PlaceKind(row, col, eBlockType::sword);
    }
}

// After the coordinates are exchanged, each block's own Row and Col name its new cell. With a at
// (0,1) and b at (2,3), a is stored at (2,3) and b at (0,1).
void Board::Swap(BlockBehaviour& a, BlockBehaviour& b) {
    const int aRow = a.Row(), aCol = a.Col();
    a.SetCoord(b.Row(), b.Col());
    b.SetCoord(aRow, aCol);
    At(a.Row(), a.Col()) = BlockRef(&a);
    At(b.Row(), b.Col()) = BlockRef(&b);
    a.UpdatePosition();
    b.UpdatePosition();
}

void Board::RearrangeAllBlocks() {
    std::vector<BlockBehaviour*> all;
    for (int row = 0; row < maxRow; ++row)
        for (int col = 0; col < maxCol; ++col)
            all.push_back(GetBlockBehaviour(row, col));
    for (BlockBehaviour* b : all)
        if (!b) {
            // A hole would move into another cell and leave a block without one.
            Debug::LogError("RearrangeAllBlocks: the board is not full; nothing is shuffled");
            return;
        }
    // A Fisher-Yates shuffle from the end. With 36 blocks the first k is from 0 to 35 and goes to
    // index 35, the next from 0 to 34, and so on. Drawing before n drops lets a block stay where
    // it is.
    for (size_t n = all.size(); n > 1;) {
        const size_t k = size_t(platform::Random::Range(0, int(n)));
        --n;
        std::swap(all[n], all[k]);
    }
    for (int row = 0; row < maxRow; ++row)
        for (int col = 0; col < maxCol; ++col) {
            // The list is read in the order it was filled: with 6 columns, index 8 goes to (1,2).
            BlockBehaviour* b = all[size_t(row * maxCol + col)];
            At(row, col) = BlockRef(b);
            b->RePosition(row, col);
        }
}

void Board::DimAllBlocks(bool active) {
    for (int row = 0; row < maxRow; ++row)
        for (int col = 0; col < maxCol; ++col)
            if (BlockBehaviour* b = GetBlockBehaviour(row, col))
                b->Dim(active);
}

} // namespace morvane
