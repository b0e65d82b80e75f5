/*
 * Creates single blocks for given cells: special and regular enemies, regular enemies that take
 * over an existing block's cell, pumpkins and reliquaries. Each path fills a record with the cell
 * and kind, has BlockFactory build the model from it and gives that model a view in the cell.
 * Without a container the result is null and the board is left as it was, so callers must check
 * it. Special enemies are also listed with the registry service when there is one; regular ones
 * are not.
 */
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/BlockFactory.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EnumNames.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace morvane {

namespace {

// A new enemy record of the id for the cell, as the enemy factory makes them.
std::shared_ptr<EnemyBlockInfo> NewEnemyRecord(int id, int row, int col) {
    // The class has to be right from the start: BoundSavedCell later finds the king's distribute
    // values by a dynamic_cast to its record class.
    std::shared_ptr<EnemyBlockInfo> record;
    if (id == int(eEnemyType::PumpkinKing))
        record = std::make_shared<PumpkinKingEnemyBlockInfo>();
    else if (id == int(eEnemyType::DarkSanta))
        record = std::make_shared<DarkSantaBlockInfo>();
    else
        record = std::make_shared<EnemyBlockInfo>();
    record->row = row;
    record->col = col;
    record->blockType = int(eBlockType::enemy);
    // Both fields get the same number, so a search by id and a reader of enemyType agree on what
    // the enemy is.
    record->id = id;
    record->enemyType = id;
    record->countdown = 5;
    return record;
}

} // namespace

namespace {

// The object is made first and registered last: InstallBlock reads the cell from its record.
// A Sealer seals the skill slots in its object's set-up.
BlockBehaviour* PlaceSpecialEnemy(Board& board, int id, int row, int col) {
    // Checked before a model exists, so a failure leaves neither a registry entry nor a block
    // behind.
    platform::Object* c = board.Container();
    if (!c) {
        Debug::LogError("CreateSpecialEnemy: the board has no container");
        return nullptr;
    }
    std::shared_ptr<EnemyBlockBase> model = BlockFactory::BuildEnemy(NewEnemyRecord(id, row, col));
    model->ApplyFormulaStatSpecialEnemy();
    BlockBehaviour& view = model->CreateBlockBehaviour(*c);
    // The registry is optional. Without one the enemy is still placed, just not listed.
    if (ISpecialEnemyRegistry* registry = BoardServices::specialEnemies.Get())
        registry->AddList(model);
    board.InstallBlock(model);
    return &view;
}

} // namespace

BlockBehaviour* Board::CreateSpecialEnemy(int row, int col, eEnemyType enemyType) {
    Debug::Log(platform::format("CreateSpecialEnemy: ({0},{1}) {2}({3})", row, col, EnumToString(enemyType),
                                int(enemyType)));
    return PlaceSpecialEnemy(*this, int(enemyType), row, col);
}

// Takes only the id and the cell from the given record. Its stats and effects are not carried
// over: a new record is made and the special formula fills it. The id decides what is placed;
// enemyType serves the log line alone.
BlockBehaviour* Board::CreateSpecialEnemy(const EnemyBlockInfo& blockInfo) {
    Debug::Log(platform::format("CreateSpecialEnemy: ({0},{1}) {2}({3})", blockInfo.row, blockInfo.col,
                                EnumToString(eEnemyType(blockInfo.enemyType)), blockInfo.id));
    return PlaceSpecialEnemy(*this, blockInfo.id, blockInfo.row, blockInfo.col);
}

BlockBehaviour* Board::CreateRegularEnemy(int row, int col) {
    return CreateRegularEnemy(row, col, eEnemyType::Regular);
}

// Differs from PlaceSpecialEnemy in two ways: the regular formula sets the stats, and the enemy is
// not entered in the special enemy registry, whatever type is passed.
BlockBehaviour* Board::CreateRegularEnemy(int row, int col, eEnemyType enemyType) {
    Debug::Log(platform::format("CreateRegularEnemy: ({0},{1}) {2}({3})", row, col, EnumToString(enemyType),
                                int(enemyType)));
    platform::Object* c = Container();
    if (!c) {
        Debug::LogError("CreateRegularEnemy: the board has no container");
        return nullptr;
    }
    std::shared_ptr<EnemyBlockBase> model =
        BlockFactory::BuildEnemy(NewEnemyRecord(int(enemyType), row, col));
    model->ApplyFormulaStatRegularEnemy();
    BlockBehaviour& view = model->CreateBlockBehaviour(*c);
    InstallBlock(model);
    return &view;
}

namespace {

// A regular skull's record for the cell (id 0, type Regular).
std::shared_ptr<EnemyBlockInfo> RegularRecord(int row, int col) {
    // The static cast relies on the factory answering the enemy kind with an EnemyBlockInfo.
    return std::static_pointer_cast<EnemyBlockInfo>(
        BlockFactory::Instance().CreateBlockInfo(row, col, eBlockType::enemy));
}

void CopyStats(EnemyBlockInfo& to, const EnemyBlockInfo& from) {
    // Copies the combat values only. Cell, id, type, countdown and effects stay those of the
    // target record.
    to.damage = from.damage;
    to.armor = from.armor;
    to.maxArmor = from.maxArmor;
    to.health = from.health;
    to.maxHealth = from.maxHealth;
    to.armorDurability = from.armorDurability;
    to.armorPiercing = from.armorPiercing;
    to.armorIgnoreChange = from.armorIgnoreChange;
    to.armorIgnoreRate = from.armorIgnoreRate;
}

} // namespace

BlockBehaviour* Board::ChangeToRegularEnemyBlock(BlockBehaviour* block) {
    platform::Object* c = Container();
    if (!block || !c)
        return nullptr;
    // Read before RemoveBlock, since the block must not be used after it.
    const int row = block->Row(), col = block->Col();
    RemoveBlock(*block);
    std::shared_ptr<EnemyBlockBase> model = BlockFactory::BuildEnemy(RegularRecord(row, col));
    model->ApplyFormulaStatRegularEnemy();
    // The model is entered in the board's list and the cell by hand here, where the Create methods
    // above leave both to InstallBlock.
    blocks.push_back(model);
    BlockBehaviour& view = model->CreateBlockBehaviour(*c);
    At(row, col) = BlockRef(&view);
    return &view;
}

// Turns the block into a regular enemy that goes on with the stats in blockInfo. No stat formula
// is applied here, as it would replace the copied values.
BlockBehaviour* Board::ChangeToRegularEnemyBlockKeepStats(BlockBehaviour* block,
                                                          const EnemyBlockInfo& blockInfo) {
    platform::Object* c = Container();
    if (!block || !c)
        return nullptr;
    const int row = block->Row(), col = block->Col();
    std::shared_ptr<EnemyBlockInfo> record = RegularRecord(row, col);
    CopyStats(*record, blockInfo); // before the removal: the record may be the block's own
    RemoveBlock(*block);
    std::shared_ptr<EnemyBlockBase> model = BlockFactory::BuildEnemy(record);
    blocks.push_back(model);
    BlockBehaviour& view = model->CreateBlockBehaviour(*c);
    At(row, col) = BlockRef(&view);
    // Both calls need the finished view. The stats are refreshed last, when the cell already
    // refers to the new enemy.
    view.SetActiveImmune(false);
    view.UpdateStats();
    return &view;
}

BlockBehaviour* Board::ChangeToRegularEnemyBlockKeepStats(BlockBehaviour& special) {
    EnemyBlockBase* old = special.GetEnemyBlock();
    if (!old) {
        Debug::LogError("ChangeToRegularEnemyBlockKeepStats: the block is not an enemy");
        return nullptr;
    }
    // This shared pointer keeps the record alive while the call below removes the block that owns
    // it.
    const std::shared_ptr<EnemyBlockInfo> own = old->GetBlockInfo();
    return ChangeToRegularEnemyBlockKeepStats(&special, *own);
}

BlockBehaviour* Board::CreatePumpkin(const BlockInfo& blockInfo) {
    Debug::Log("<color=#FFF27F>[Create Pumpkin]</color>");
    platform::Object* c = Container();
    if (!c) {
        Debug::LogError("CreatePumpkin: the board has no container");
        return nullptr;
    }
    // Only the cell is taken from blockInfo; the other pumpkin fields keep their defaults.
    auto record = std::make_shared<PumpkinBlockInfo>();
    record->row = blockInfo.row;
    record->col = blockInfo.col;
    record->blockType = int(eBlockType::pumpkin);
    BlockBehaviour& view =
        Place(BlockFactory::Instance().CreateBlock(record, false), record->row, record->col);
    view.SetSprite("pumpkin");
    return &view;
}

BlockBehaviour* Board::CreateReliquary(const CoinBlockInfo& coinBlockInfo) {
    Debug::Log(
        platform::format("<color=#FFF27F>[BecomeReliquary]: {0}</color>", coinBlockInfo.countOfReliquary));
    platform::Object* c = Container();
    // Both checks come before the record is made, so a bad cell leaves the board unchanged.
    if (!c || !IsValidBlockIndex(coinBlockInfo.row, coinBlockInfo.col)) {
        Debug::LogError("CreateReliquary: no board or no cell to place it in");
        return nullptr;
    }
    auto record = std::make_shared<CoinBlockInfo>();
    record->row = coinBlockInfo.row;
    record->col = coinBlockInfo.col;
    // A reliquary keeps the coin kind and is told apart by isReliquary alone, which is why
    // GetAllCoinBlocks has to filter on that flag.
    record->blockType = int(eBlockType::coin);
    record->isReliquary = true;
    record->countOfReliquary = coinBlockInfo.countOfReliquary;
    BlockBehaviour& view =
        Place(BlockFactory::Instance().CreateBlock(record, false), record->row, record->col);
    view.SetSprite("special_enemy", "reliquary");
    // Attached only after placing, because the service works on the finished view.
    if (IReliquaryRebuilder* reliquaries = BoardServices::reliquaries.Get())
        reliquaries->AttachReliquary(view);
    return &view;
}

} // namespace morvane
