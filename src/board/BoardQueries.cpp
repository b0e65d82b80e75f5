/*
 * Reads the grid and answers with lists, counts and yes or no; no block is placed, moved or
 * removed here. The list queries rest on one walk over the visible cells, which skips empty ones,
 * and add a filter on kind, enemy type or debuff. Lists of models share ownership of them, while
 * lists of BlockBehaviour pointers own nothing and hold good only until a block is removed. The
 * remaining methods check the fill, reshape a list into a table and produce text for the log.
 */
#include <map>

#include "board/Block.h"
#include "board/Board.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

// Visits rows 0 to 5 and columns 0 to 5, row by row, and calls fn for each filled cell. Rows from
// 6 on are never reached, though GetBlockBehaviour accepts them. There is no way to stop early: a
// return inside fn only ends the visit of that one block.
template <class F> void Board::ForEachVisible(F&& fn) const {
    if (!HasGrid())
        return;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            if (BlockBehaviour* b = At(row, col).get())
                fn(*b);
}

// Null means no grid, a cell outside it or an empty cell; the caller can't tell which. Rows run to
// 2 * maxRow, so with maxRow 6 row 11 is accepted and row 12 is not.
BlockBehaviour* Board::GetBlockBehaviour(int row, int col) const {
    if (!HasGrid() || row < 0 || row >= 2 * maxRow || col < 0 || col >= maxCol)
        return nullptr;
    return At(row, col).get();
}

// Checks the numbers only, against the same limits as GetBlockBehaviour. It says nothing about
// whether a grid exists or the cell is filled.
bool Board::IsValidPosition(int row, int col) const {
    return row >= 0 && row < 2 * maxRow && col >= 0 && col < maxCol;
}

// Keeps a null for each empty cell, so the list has 36 entries and the index gives the cell: (2,3)
// is at 2 * 6 + 3 = 15.
std::vector<BlockBehaviour*> Board::GetAllBlockBehavioursOnBoard() const {
    std::vector<BlockBehaviour*> out;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            out.push_back(GetBlockBehaviour(row, col));
    return out;
}

// Empty cells are left out, so on a board with holes an index in this list no longer gives the
// cell.
std::vector<std::shared_ptr<Block>> Board::GetAllBlocksOnBoard() const {
    std::vector<std::shared_ptr<Block>> out;
    ForEachVisible([&](BlockBehaviour& b) { out.push_back(b.block); });
    return out;
}

std::vector<std::shared_ptr<Block>> Board::GetAllBlocksOnBoardWithoutEnemy() const {
    std::vector<std::shared_ptr<Block>> out;
    ForEachVisible([&](BlockBehaviour& b) {
        if (b.BlockType() != eBlockType::enemy)
            out.push_back(b.block);
    });
    return out;
}

// The result is in board order, not in the order of types.
std::vector<std::shared_ptr<Block>> Board::GetAllBlocks(const std::vector<eBlockType>& types) const {
    std::vector<std::shared_ptr<Block>> out;
    ForEachVisible([&](BlockBehaviour& b) {
        for (eBlockType t : types)
            if (b.BlockType() == t) {
                // Returning at the first match keeps a block from being added twice when types
                // names its kind twice.
                out.push_back(b.block);
                return;
            }
    });
    return out;
}

std::vector<std::shared_ptr<Block>> Board::GetBlocksOnBoard(eBlockType type) const {
    return GetAllBlocks({type});
}

// The pairs come from each block's own Row and Col, so they match the cells only while grid and
// blocks are kept in step.
std::vector<std::pair<int, int>> Board::GetAllBlocksArrayOnBoard() const {
    std::vector<std::pair<int, int>> out;
    ForEachVisible([&](BlockBehaviour& b) { out.emplace_back(b.Row(), b.Col()); });
    return out;
}

namespace {
// Keeps the models that really are of class Model, in their order. The dynamic cast drops a null
// pointer or another class instead of failing.
template <class Model>
std::vector<std::shared_ptr<Model>> ModelsOf(const std::vector<std::shared_ptr<Block>>& blocks) {
    std::vector<std::shared_ptr<Model>> out;
    for (const auto& b : blocks)
        if (auto m = std::dynamic_pointer_cast<Model>(b))
            out.push_back(std::move(m));
    return out;
}
} // namespace

std::vector<std::shared_ptr<CoinBlock>> Board::GetAllCoinBlocks() const {
    std::vector<std::shared_ptr<CoinBlock>> out;
    // Reliquaries carry the coin kind too, so they are taken out here.
    for (auto& coin : ModelsOf<CoinBlock>(GetBlocksOnBoard(eBlockType::coin)))
        if (!coin->blockInfo->isReliquary)
            out.push_back(coin);
    return out;
}

std::vector<std::shared_ptr<ShieldBlock>> Board::GetAllShieldBlocks() const {
    return ModelsOf<ShieldBlock>(GetBlocksOnBoard(eBlockType::shield));
}

std::vector<std::shared_ptr<SwordBlock>> Board::GetAllSwordBlocks() const {
    return ModelsOf<SwordBlock>(GetBlocksOnBoard(eBlockType::sword));
}

std::vector<std::shared_ptr<TrophyBlock>> Board::GetAllTrophyBlocks() const {
    return ModelsOf<TrophyBlock>(GetBlocksOnBoard(eBlockType::trophy));
}

std::vector<std::shared_ptr<PotionBlock>> Board::GetAllPotionBlocks() const {
    Debug::Log("<color=lime>GetAllPotionBlocks</color>");
    std::vector<std::shared_ptr<PotionBlock>> out =
        ModelsOf<PotionBlock>(GetBlocksOnBoard(eBlockType::potion));
    for (const auto& p : out)
        Debug::LogFormat("potionBlock : {0}", p->GetPotionType());
    return out;
}

std::vector<BlockBehaviour*> Board::GetAllHealthPotionBlockBehaviours() const {
    std::vector<BlockBehaviour*> out;
    ForEachVisible([&](BlockBehaviour& b) {
        // GetPotionBlock serves as the kind test: blocks for which it gives null are passed over.
        if (PotionBlock* p = b.GetPotionBlock(); p && p->GetPotionType() == ePotionType::Health)
            out.push_back(&b);
    });
    return out;
}

// Null stands for a board without a grid, an empty list for a grid without enemies. Callers must
// test the pointer before they walk the list.
std::unique_ptr<std::vector<std::shared_ptr<EnemyBlockBase>>> Board::GetAllEnemyBlocks() const {
    if (!HasGrid())
        return nullptr;
    auto out = std::make_unique<std::vector<std::shared_ptr<EnemyBlockBase>>>();
    ForEachVisible([&](BlockBehaviour& b) {
        if (b.BlockType() == eBlockType::enemy)
            if (auto e = std::dynamic_pointer_cast<EnemyBlockBase>(b.block))
                out->push_back(std::move(e));
    });
    return out;
}

bool Board::HasEnemyWithId(int id) const {
    if (auto all = GetAllEnemyBlocks())
        for (const auto& e : *all)
            if (auto info = e->GetBlockInfo(); info && info->id == id)
                return true;
    return false;
}

std::vector<std::shared_ptr<EnemyBlockBase>> Board::GetAllRegularEnemyBlocks() const {
    std::vector<std::shared_ptr<EnemyBlockBase>> out;
    if (auto all = GetAllEnemyBlocks())
        for (auto& e : *all)
            if (e->GetEnemyType() == eEnemyType::Regular)
                out.push_back(e);
    return out;
}

std::vector<BlockBehaviour*> Board::GetAllEnemyBlockBehaviours() const {
    std::vector<BlockBehaviour*> out;
    ForEachVisible([&](BlockBehaviour& b) {
        if (b.BlockType() == eBlockType::enemy)
            out.push_back(&b);
    });
    return out;
}

std::vector<BlockBehaviour*> Board::GetAllRegularEnemyBlockBehaviours() const {
    std::vector<BlockBehaviour*> out;
    ForEachVisible([&](BlockBehaviour& b) {
        if (EnemyBlockBase* e = b.GetEnemyBlock(); e && e->GetEnemyType() == eEnemyType::Regular)
            out.push_back(&b);
    });
    return out;
}

// Special here means neither Regular nor rare. AnySpecialBlocksOnBoard has no such rare filter, so
// it can say yes while this list is empty.
std::vector<std::shared_ptr<EnemyBlockBase>> Board::GetAllSpecialBlocksOnBoard() const {
    std::vector<std::shared_ptr<EnemyBlockBase>> out;
    if (auto all = GetAllEnemyBlocks())
        for (auto& e : *all)
            if (e->GetEnemyType() != eEnemyType::Regular && !e->GetBlockInfo()->isRare)
                out.push_back(e);
    return out;
}

std::vector<BlockBehaviour*> Board::GetAllSpecialBlocksBehavioursOnBoard() const {
    std::vector<BlockBehaviour*> out;
    // Goes from the filtered models back to their views; an enemy without a view is left out.
    for (const auto& e : GetAllSpecialBlocksOnBoard())
        if (BlockBehaviour* b = e->GetBehaviour())
            out.push_back(b);
    return out;
}

bool Board::AnySpecialBlocksOnBoard(int id) const {
    bool found = false;
    ForEachVisible([&](BlockBehaviour& b) {
        // Compares the id alone, so a regular enemy with that id counts as well.
        if (EnemyBlockBase* e = b.GetEnemyBlock(); e && e->GetBlockInfo()->id == id)
            found = true;
    });
    return found;
}

bool Board::CheckDefilerOnBoard() const {
    return AnySpecialBlocksOnBoard(eEnemyType::Defiler);
}

bool Board::AnySpecialBlocksOnBoard(eEnemyType type) const {
    bool found = false;
    ForEachVisible([&](BlockBehaviour& b) {
        if (EnemyBlockBase* e = b.GetEnemyBlock(); e && e->GetEnemyType() == type)
            found = true;
    });
    return found;
}

std::vector<BlockBehaviour*> Board::GetFreezedBlocks() const {
    std::vector<BlockBehaviour*> out;
    ForEachVisible([&](BlockBehaviour& b) {
        if (b.HasDebuff(eDebuff::Freeze))
            out.push_back(&b);
    });
    return out;
}

std::vector<BlockBehaviour*> Board::GetPoisonedBlocks() const {
    std::vector<BlockBehaviour*> out;
    ForEachVisible([&](BlockBehaviour& b) {
        // Poison is reported for enemies only, whereas the freeze and flame queries take a block
        // of any kind.
        if (b.BlockType() == eBlockType::enemy && b.HasDebuff(eDebuff::Poison))
            out.push_back(&b);
    });
    return out;
}

std::vector<BlockBehaviour*> Board::GetFlamingBlocks() const {
    std::vector<BlockBehaviour*> out;
    ForEachVisible([&](BlockBehaviour& b) {
        if (b.HasDebuff(eDebuff::Flame))
            out.push_back(&b);
    });
    return out;
}

BlockBehaviour* Board::GetRandomBlock() const {
    // Without a block other than enemies the draw would never end.
    bool any = false;
    ForEachVisible([&](BlockBehaviour& b) { any = any || b.BlockType() != eBlockType::enemy; });
    if (!any)
        return nullptr;
    // Draws cells until one holds a block that is not an enemy, so empty cells and enemies only
    // cost another draw. The check above guarantees that such a cell exists. If 9 of the 36 cells
    // qualify, about four draws are needed on average.
    for (;;) {
        const int row = platform::Random::Range(0, 6);
        const int col = platform::Random::Range(0, 6);
        if (BlockBehaviour* b = GetBlockBehaviour(row, col); b && b->BlockType() != eBlockType::enemy)
            return b;
    }
}

bool Board::IsEnemyBlock(const Block& block) {
    return block.GetBlockType() == eBlockType::enemy;
}

// Both the kind and the class must say enemy, because the type can only be read from an
// EnemyBlockBase.
bool Board::IsSpecialEnemyBlock(const Block& block) {
    const auto* e = dynamic_cast<const EnemyBlockBase*>(&block);
    return block.GetBlockType() == eBlockType::enemy && e && e->GetEnemyType() != eEnemyType::Regular;
}

bool Board::ValidateBoard() const {
    int filled = 0;
    ForEachVisible([&](BlockBehaviour&) { ++filled; });
    // There are 36 visible cells, so more than 35 means that each one is filled.
    return filled > 35;
}

// Fills the table row by row. With 6 columns, the entry at index 7 lands in row 1, column 1. A
// short list leaves nulls at the end, and entries beyond rows * cols are dropped. Neither size may
// be negative, since both become vector sizes.
std::vector<std::vector<std::shared_ptr<Block>>>
Board::ConvertListTo2DArray(const std::vector<std::shared_ptr<Block>>& list, int rows, int cols) {
    auto table = std::vector<std::vector<std::shared_ptr<Block>>>(size_t(rows));
    for (auto& line : table)
        line.resize(size_t(cols));
    size_t k = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols && k < list.size(); ++j)
            table[size_t(i)][size_t(j)] = list[k++];
    return table;
}

void Board::CalculateBlockDistribution() const {
    const auto table = ConvertListTo2DArray(GetAllBlocksOnBoard(), 6, 6);
    std::map<int, int> counts;
    for (const auto& row : table)
        for (const auto& b : row)
            if (b)
                ++counts[int(b->GetBlockType())];
    // The share is of the 36 cells, not of the blocks present: 9 coins give 25.00% even with
    // holes, and the lines then add up to less than 100%.
    for (const auto& [type, n] : counts)
        Debug::LogFormat("{0}: {1:F2}%", static_cast<eBlockType>(type), n / 36.0 * 100.0);
}

// Returns the text and leaves the printing to the caller. Cells are parted by tabs, rows end with
// a newline, and only the first maxRow rows are shown.
std::string Board::PrintTable() const {
    std::string text;
    for (int row = 0; row < maxRow; ++row) {
        for (int col = 0; col < maxCol; ++col) {
            BlockBehaviour* b = GetBlockBehaviour(row, col);
            const std::string kind = b ? platform::enumName(b->BlockType()) : "<color=cyan>Empty</color>";
            text += platform::format("({0},{1}) {2}", row, col, kind) + "\t";
        }
        text += "\n";
    }
    return text;
}

void Board::PrintRemainReservedSkills() const {
    if (reserveSkills.empty()) {
        Debug::Log("남아 있는 예약 스킬이 없습니다.");
        return;
    }
    Debug::Log("남아 있는 예약 스킬");
    for (const ReservedSkill& r : reserveSkills)
        Debug::LogFormat("<color=yellow>아직 남아 있는 예약된 스킬들 : {0}</color>", int(r.id));
}

} // namespace morvane
