/*
 * Makes new blocks and registers them with the board: a record says what the block is, the factory
 * turns it into a model, the model makes its object in the container, then the model joins the
 * block list and the object takes its grid cell. Of the paths here, only CreateBlock applies the
 * seasonal, Trap and flask rules. The With and Without refills count the gaps of each visible
 * column and stack that many new blocks in the waiting rows, where they stay until a later fall.
 * CreateBoardForNewbie fills the visible cells directly instead.
 */
#include <cstring>

#include "board/Block.h"
#include "board/BlockFactory.h"
#include "board/BlockTypeSelector.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/BlockTypeUtils.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "platform/Clock.h"
#include "platform/Guid.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

// Both bounds are built in the current UTC year, so the window has to start and end within one
// calendar year; a start later than the end would match no instant.
bool Board::IsHalloweenWindow() {
    const platform::DateTime now = platform::DateTime::UtcNow();
    const platform::DateTime start = platform::DateTime::UtcMidnight(
        now.Year(), GameConstants::HALLOWEEN_START_MONTH, GameConstants::HALLOWEEN_START_DAY);
    const platform::DateTime end = platform::DateTime::UtcMidnight(
        now.Year(), GameConstants::HALLOWEEN_END_MONTH, GameConstants::HALLOWEEN_END_DAY);
    return now >= start && now <= end;
}

// The container is tested before anything is registered, so the throw leaves the block list and
// the grid as they were. The cell is overwritten without a look at its old content, so a previous
// block must be removed first.
BlockBehaviour& Board::Place(const std::shared_ptr<Block>& model, int row, int col) {
    platform::Object* c = container.get();
    if (!c)
        throw std::logic_error("The board has no container: Initialize it before making blocks");
    BlockBehaviour& view = model->CreateBlockBehaviour(*c);
    blocks.push_back(model);
    At(row, col) = BlockRef(&view);
    return view;
}

// Unlike Place, this makes no object: the model must already own one. A null model, a model
// without an object or a position outside the grid is logged and leaves the board unchanged.
void Board::InstallBlock(const std::shared_ptr<Block>& model) {
    BlockBehaviour* view = model ? model->GetBehaviour() : nullptr;
    if (!view || !IsValidBlockIndex(model->Row(), model->Col())) {
        Debug::LogError("InstallBlock: the block has no object or no cell on the board");
        return;
    }
    blocks.push_back(model);
    At(model->Row(), model->Col()) = BlockRef(view);
    Debug::Log(platform::format("보드에 블록 설치 완료 : ({0},{1}), {2}", model->Row(), model->Col(),
                                EnumToString(model->GetBlockType())));
}

// For a kind that is already decided: no draw and no special rules, so CreateBlockWith and
// CreateBlockWithout ask the factory for exactly the kind they picked, none included.
BlockBehaviour& Board::PlaceKind(int row, int col, eBlockType kind) {
    std::shared_ptr<BlockInfo> record = BlockFactory::Instance().CreateBlockInfo(row, col, kind);
    return Place(BlockFactory::Instance().CreateBlock(record, false), row, col);
}

namespace {

// Each flask rule throws its own die, only when the hero holds the flask.
bool FlaskRoll(IBoardCharacter* hero, eFlaskType type, eFlask flask, bool logDie) {
    if (!hero || !hero->HasFlask(type, flask))
        return false;
    // The upper bound is exclusive, as the use of Range for vector indexes below also needs, so
    // the die shows 1 to 100 and a roll of 5 or less passes: 5 percent.
    const int die = platform::Random::Range(1, 101);
    if (logDie)
        Debug::LogFormat("dice: {0}", die);
    return die <= 5;
}

} // namespace

BlockBehaviour& Board::CreateBlock(int row, int col) {
    return CreateBlock(row, col, eBlockType::none);
}

// Settles the kind first, builds the block, then adjusts it to the season, the reserved Trap and
// the hero's flasks, and registers it last. A requested kind is not binding: in the season a
// pumpkin can replace it.
BlockBehaviour& Board::CreateBlock(int row, int col, eBlockType blockType) {
    // Drawn even when the caller names a kind, so each call asks the selector once; the result is
    // used only for none.
    const eBlockType drawn = BlockTypeSelector::Instance().GetRandomBlockType();
    const bool halloween = IsHalloweenWindow();
    // The King changes the season in two ways: no pumpkins are made while it is on the board, and
    // new regular enemies become its minions.
    const bool pumpkinKing = AnySpecialBlocksOnBoard(int(eEnemyType::PumpkinKing));
    eBlockType kind = blockType == eBlockType::none ? drawn : blockType;
    // The random number is drawn only inside the window and without a King. A value up to 0.1
    // means about one block in ten.
    if (!pumpkinKing && halloween && platform::Random::fresh()->NextDouble() <= 0.1)
        kind = eBlockType::pumpkin;

    std::shared_ptr<BlockInfo> record = BlockFactory::Instance().CreateBlockInfo(row, col, kind);
    std::shared_ptr<Block> model = BlockFactory::Instance().CreateBlock(record, false);
    platform::Object* c = container.get();
    if (!c)
        throw std::logic_error("The board has no container: Initialize it before making blocks");
    BlockBehaviour& view = model->CreateBlockBehaviour(*c);

    auto* enemy = dynamic_cast<EnemyBlockBase*>(model.get());
    // The flag goes into the record along with the change to the model, and testing it first keeps
    // a minion from being converted twice.
    if (enemy && enemy->GetEnemyType() == eEnemyType::Regular && pumpkinKing && halloween &&
        !enemy->GetBlockInfo()->isPumpkinKingMinion) {
        Debug::Log("<color=yellow>호박왕이 살아 있습니다.</color>");
        enemy->GetBlockInfo()->isPumpkinKingMinion = true;
        enemy->ChangeToPumpkinKingMinion();
    }
    // The Trap waits for an enemy: other blocks leave it reserved, and the first enemy made drops
    // to 1 health and uses it up. UpdateStats is needed because the health changes after the
    // object was made.
    if (HasReservedSkill(eSkill::TRAP)) {
        Debug::LogFormat("덫이 예약 되어있습니다. : {0}", model->GetBlockType());
        if (enemy) {
            enemy->SetHealth(1);
            view.UpdateStats();
            Debug::Log("예약된 덪이 해제 되었습니다.");
            RemoveReservedSkill(eSkill::TRAP);
            Debug::Log(enemy->GetBlockInfo()->ToString());
        }
    }
    IBoardCharacter* hero = character.get();
    // The flask rules go by the finished model's type, not the requested kind, so a shield that
    // the season replaced with a pumpkin throws no die.
    switch (model->GetBlockType()) {
    case eBlockType::shield: {
        const bool hasClumsy = hero && hero->HasFlask(eFlaskType::Flaw, eFlask::Clumsy);
        Debug::LogFormat("hasClumsy: {0}", hasClumsy);
        if (FlaskRoll(hero, eFlaskType::Flaw, eFlask::Clumsy, true))
            view.AddDebuff(eDebuff::Broken);
        break;
    }
    case eBlockType::sword:
        if (FlaskRoll(hero, eFlaskType::Perk, eFlask::Agile, false))
            if (auto* sword = dynamic_cast<SwordBlock*>(model.get()))
                sword->SetWeaponType(eWeaponType::arrow);
        break;
    case eBlockType::potion:
        if (FlaskRoll(hero, eFlaskType::Perk, eFlask::Gifted, false))
            if (auto* potion = dynamic_cast<PotionBlock*>(model.get()))
                potion->SetPotionType(ePotionType::Mana);
        break;
    default:
        break;
    }
    blocks.push_back(model);
    At(row, col) = BlockRef(&view);
    return view;
}

// Stacks upward from the first waiting row: with maxRow 6 and emptyCnt 3 the rows are 6, 7 and 8.
// At checks no bounds, so emptyCnt must not exceed maxRow.
void Board::CreateBlocksInNewRow(int col, int emptyCnt, eBlockType blockType) {
    for (int i = 0; i < emptyCnt; ++i)
        CreateBlock(maxRow + i, col, blockType);
}

// AllocateGrid has to come first, because At indexes straight into the grid's vector. The blocks
// are made in rows 0 to maxRow - 1, so nothing has to fall.
void Board::CreateBoardForNewbie() {
    Debug::Log("<color=yellow>새 보드를 생성 합니다.</color>");
    AllocateGrid();
    for (int row = 0; row < maxRow; ++row)
        for (int col = 0; col < maxCol; ++col)
            CreateRandomBlock(row, col);
    PrintTable();
}

// Builds the record by hand instead of through CreateBlockInfo. Its class must match the kind,
// since the record is what the factory builds the model from.
BlockBehaviour& Board::CreateRandomBlock(int row, int col) {
    const eBlockType kind = BlockTypeSelector::Instance().GetRandomBlockType();
    std::shared_ptr<BlockInfo> record;
    switch (kind) {
    case eBlockType::coin:
        record = std::make_shared<CoinBlockInfo>();
        break;
    case eBlockType::enemy: {
        auto enemy = std::make_shared<EnemyBlockInfo>();
        const platform::Guid guid = platform::Guid::NewGuid();
        int32_t seed = 0;
        // Copying the bytes avoids alignment and aliasing trouble. The seed is signed and can come
        // out negative.
        std::memcpy(&seed, guid.bytes.data(), sizeof seed); // the first four bytes, little-endian
        Debug::Log("Guid: " + guid.ToString());
        Debug::LogFormat("Int value from bytes: {0}", seed);
        enemy->durabilitySeed = seed;
        record = enemy;
        break;
    }
    case eBlockType::potion:
        record = std::make_shared<PotionBlockInfo>();
        break;
    case eBlockType::shield:
        record = std::make_shared<ShieldBlockInfo>();
        break;
    case eBlockType::sword:
        record = std::make_shared<SwordBlockInfo>();
        break;
    default:
        record = std::make_shared<BlockInfo>();
        break;
    }
    // Set here for every kind, since the branches above only choose the record class and, for an
    // enemy, its seed.
    record->row = row;
    record->col = col;
    record->blockType = int(kind);
    std::shared_ptr<Block> model = BlockFactory::Instance().CreateBlock(record, false);
    return Place(model, row, col);
}

namespace {
// Passes on the number of null cells in each visible column, zero included. New blocks go to row
// maxRow and above, so making them does not disturb the count. Gaps in rows 2 and 4 of a column
// give 2, hence new blocks in rows 6 and 7.
template <class F> void RefillColumns(Board& board, int maxRow, int maxCol, F&& createInColumn) {
    for (int col = 0; col < maxCol; ++col) {
        int empty = 0;
        for (int row = 0; row < maxRow; ++row)
            if (!board.GetBlockBehaviour(row, col))
                ++empty;
        createInColumn(col, empty);
    }
}
} // namespace

// Goes over the whole grid, so the new blocks in the waiting rows are covered along with the old
// ones.
void Board::UnDimAll() {
    for (const BlockRef& ref : blockBehaviours)
        if (BlockBehaviour* b = ref.get())
            b->Dim(false);
}

void Board::CreateBoardWith(const std::vector<eBlockType>& types) {
    Debug::Log("<color=#abffd5>CreateBoardWith</color>");
    RefillColumns(*this, maxRow, maxCol, [&](int col, int n) { CreateNewBlocksWith(col, n, types); });
    UnDimAll();
}

void Board::CreateNewBlocksWith(int col, int emptyCnt, const std::vector<eBlockType>& types) {
    Debug::Log("<color=#abffd5>CreateNewBlocksWith</color>");
    for (int i = 0; i < emptyCnt; ++i)
        CreateBlockWith(maxRow + i, col, types);
}

// Each entry has the same chance, so a repeated type is likelier: coin, coin, sword gives a coin
// two times in three. An empty list still makes a block, of kind none.
BlockBehaviour& Board::CreateBlockWith(int row, int col, const std::vector<eBlockType>& allowed) {
    Debug::Log("<color=#abffd5>CreateBlockWith</color>");
    eBlockType kind = eBlockType::none;
    if (allowed.empty())
        Debug::LogWarning("No allowed block types provided! Defaulting to 'none'.");
    else
        kind = allowed[size_t(platform::Random::Range(0, int(allowed.size())))];
    Debug::LogFormat("targetBlockType: <color=yellow>{0}</color>", kind);
    return PlaceKind(row, col, kind);
}

void Board::CreateBoardWithout(const std::vector<eBlockType>& types) {
    Debug::Log("<color=#abffd5>CreateBoardWithout</color>");
    RefillColumns(*this, maxRow, maxCol, [&](int col, int n) { CreateNewBlocksWithout(col, n, types); });
    UnDimAll();
}

void Board::CreateNewBlocksWithout(int col, int emptyCnt, const std::vector<eBlockType>& types) {
    Debug::Log("<color=#abffd5>CreateNewBlocksWithout</color>");
    for (int i = 0; i < emptyCnt; ++i)
        CreateBlockWithout(maxRow + i, col, types);
}

// Turns the exclusions into a list of candidates and draws evenly from it. If nothing is left to
// draw, the block is of kind none.
BlockBehaviour& Board::CreateBlockWithout(int row, int col, const std::vector<eBlockType>& excluded) {
    Debug::Log("<color=#abffd5>CreateBlockWithout</color>");
    const std::vector<int> candidates = BlockTypeUtils::GetBlockTypesExcluding(excluded);
    eBlockType kind = eBlockType::none;
    if (!candidates.empty())
        kind =
            static_cast<eBlockType>(candidates[size_t(platform::Random::Range(0, int(candidates.size())))]);
    Debug::LogFormat("targetBlockType: <color=yellow>{0}</color>", kind);
    return PlaceKind(row, col, kind);
}

// A reserved TRASURE_CHAMBER turns the whole refill into coins; it is only read here, not used up.
// Otherwise none is passed down and each block draws for itself.
void Board::CreateBoardWithoutEnemy() {
    Debug::Log("<color=#abffd5>CreateBoardWithoutEnemy</color>");
    const eBlockType kind = HasReservedSkill(eSkill::TRASURE_CHAMBER) ? eBlockType::coin : eBlockType::none;
    RefillColumns(*this, maxRow, maxCol, [&](int col, int n) { CreateNewBlocksWithoutEnemy(col, n, kind); });
    UnDimAll();
}

void Board::CreateNewBlocksWithoutEnemy(int col, int emptyCnt, eBlockType blockType) {
    Debug::Log("<color=#abffd5>CreateNewBlocksWithoutEnemy</color>");
    for (int i = 0; i < emptyCnt; ++i)
        CreateBlockWithoutEnemy(maxRow + i, col, blockType);
}

// The index is drawn even when a kind is given. Only the draw leaves enemies out: a kind passed in
// is used as it is, so the caller must not pass enemy.
BlockBehaviour& Board::CreateBlockWithoutEnemy(int row, int col, eBlockType blockType) {
    Debug::Log("<color=#abffd5>CreateBlockWithoutEnemy</color>");
    static constexpr eBlockType kinds[] = {eBlockType::coin, eBlockType::potion, eBlockType::shield,
                                           eBlockType::sword};
    const int index = platform::Random::Range(0, 4);
    const eBlockType kind = blockType == eBlockType::none ? kinds[index] : blockType;
    std::shared_ptr<BlockInfo> record = BlockFactory::Instance().CreateBlockInfo(row, col, kind);
    std::shared_ptr<Block> model = BlockFactory::Instance().CreateBlock(record, false);
    blocks.push_back(model); // listed before its object is made
    platform::Object* c = container.get();
    if (!c)
        throw std::logic_error("The board has no container: Initialize it before making blocks");
    BlockBehaviour& view = model->CreateBlockBehaviour(*c);
    At(row, col) = BlockRef(&view);
    return view;
}

} // namespace morvane
