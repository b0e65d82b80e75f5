/*
 * Makes records and models for new blocks, and lets a waiting special enemy take the place of a
 * new regular one. CreateBlockInfo picks the record class from the kind, and CreateBlock later
 * picks the model from the kind stored in that record, so the two switches have to agree. Enemies
 * go through the builder installed in BoardServices, which must be there before the first enemy is
 * made. A new enemy cell also passes CreateEnemyBlock, which changes the special enemy registry
 * and the run's countdown, while a loaded one is built straight from its record.
 */
#include "board/BlockFactory.h"

#include <stdexcept>

#include "board/Block.h"
#include "board/BoardServices.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/game/GameManager.h"
#include "platform/Text.h"

namespace morvane {

BlockFactory& BlockFactory::Instance() {
    return ProcessInstance<BlockFactory>::Get("BlockFactory");
}

void BlockFactory::ResetForTests() {
    // Stateless.
}

namespace {

template <class Info> std::shared_ptr<BlockInfo> NewInfo() {
    return std::make_shared<Info>();
}

// Returns the exception for the caller to throw, so the throw stands visibly in the default case
// of the switch.
std::invalid_argument InvalidType(int type) {
    return std::invalid_argument(platform::format("Invalid block type : {0}", static_cast<eBlockType>(type)));
}

// The model of a kind whose record must be of its own class.
template <class Model, class Info> std::shared_ptr<Block> Typed(const std::shared_ptr<BlockInfo>& record) {
    // The cast is a check only; the model gets the base pointer. A record marked coin but made as
    // a plain BlockInfo is refused here, before a CoinBlock is built over fields it does not have.
    if (!std::dynamic_pointer_cast<Info>(record))
        throw std::invalid_argument(platform::format("A {0} cell holds a record of another kind",
                                                     static_cast<eBlockType>(record->blockType)));
    return std::make_shared<Model>(record);
}

} // namespace

// Kinds without a case, chain and trophy among them, get a plain BlockInfo. An unknown kind is
// therefore accepted here and refused later by CreateBlock.
std::shared_ptr<BlockInfo> BlockFactory::CreateBlockInfo(int row, int col, eBlockType blockType) const {
    std::shared_ptr<BlockInfo> info;
    switch (blockType) {
    case eBlockType::coin:
        info = NewInfo<CoinBlockInfo>();
        break;
    case eBlockType::enemy:
        info = NewInfo<EnemyBlockInfo>();
        break;
    case eBlockType::potion:
        info = NewInfo<PotionBlockInfo>();
        break;
    case eBlockType::shield:
        info = NewInfo<ShieldBlockInfo>();
        break;
    case eBlockType::sword:
        info = NewInfo<SwordBlockInfo>();
        break;
    case eBlockType::pumpkin:
        info = NewInfo<PumpkinBlockInfo>();
        break;
    case eBlockType::dark_gift:
        info = NewInfo<DarkGiftBlockInfo>();
        break;
    default:
        info = NewInfo<BlockInfo>();
        break;
    }
    info->row = row;
    info->col = col;
    info->blockType = static_cast<int>(blockType);
    return info;
}

std::shared_ptr<Block> BlockFactory::CreateBlock(std::shared_ptr<BlockInfo> record, bool isLoadFrom) const {
    if (!record)
        throw std::invalid_argument("CreateBlock without a record");
    Debug::LogFormat("<color=lime>CreateBlock: {0}</color>", static_cast<eBlockType>(record->blockType));
    switch (static_cast<eBlockType>(record->blockType)) {
    case eBlockType::coin:
        return Typed<CoinBlock, CoinBlockInfo>(record);
    case eBlockType::enemy: {
        // A loaded enemy skips the registry and the stat formula, so loading neither uses up the
        // waiting special enemy nor applies the formula to the stats in the record again.
        if (!isLoadFrom)
            return CreateEnemyBlock(record);
        auto info = std::dynamic_pointer_cast<EnemyBlockInfo>(record);
        if (!info)
            throw std::invalid_argument("An enemy cell holds a record of another kind");
        return BuildEnemy(info);
    }
    case eBlockType::potion:
        return Typed<PotionBlock, PotionBlockInfo>(record);
    case eBlockType::shield:
        return Typed<ShieldBlock, ShieldBlockInfo>(record);
    case eBlockType::sword:
        return Typed<SwordBlock, SwordBlockInfo>(record);
    case eBlockType::chain:
        // Chain and trophy records are plain BlockInfo objects, so there is no class of their own
        // to check.
        return std::make_shared<ChainBlock>(record);
    case eBlockType::trophy:
        return std::make_shared<TrophyBlock>(record);
    case eBlockType::pumpkin:
        return Typed<PumpkinBlock, PumpkinBlockInfo>(record);
    case eBlockType::dark_gift:
        return Typed<DarkGiftBlock, DarkGiftBlockInfo>(record);
    default:
        throw InvalidType(record->blockType);
    }
}

// Never returns null: a missing builder and a builder that makes nothing both throw. Callers rely
// on this and use the enemy without a test.
std::shared_ptr<EnemyBlockBase> BlockFactory::BuildEnemy(std::shared_ptr<EnemyBlockInfo> info) {
    IEnemyBlockBuilder* builder = BoardServices::enemyBuilder.Get();
    if (!builder)
        throw std::logic_error("No enemy builder is installed: the enemies must be set up before the board "
                               "makes an enemy");
    std::shared_ptr<EnemyBlockBase> enemy = builder->Build(std::move(info));
    if (!enemy)
        throw std::logic_error("The enemy builder made no enemy");
    return enemy;
}

// Returns either a regular enemy built over the given record or the waiting special enemy. In the
// second case the given record supplies just the row and column, and the enemy keeps its own
// record, so callers must read the record from the returned block.
std::shared_ptr<EnemyBlockBase> BlockFactory::CreateEnemyBlock(std::shared_ptr<BlockInfo> record) const {
    auto info = std::dynamic_pointer_cast<EnemyBlockInfo>(record);
    if (!info)
        throw std::invalid_argument("An enemy cell holds a record of another kind");
    ISpecialEnemyRegistry* registry = BoardServices::specialEnemies.Get();
    // Without a registry nothing can be waiting, so past the next test registry is known to be
    // set.
    std::shared_ptr<EnemyBlockBase> waiting = registry ? registry->GetWaitingSpecialBlock() : nullptr;
    if (!waiting || waiting->GetEnemyType() == eEnemyType::Fleeing) {
        // A waiting Fleeing enemy enters in row 0 by the game loop, not here.
        std::shared_ptr<EnemyBlockBase> enemy = BuildEnemy(info);
        enemy->ApplyFormulaStatRegularEnemy();
        return enemy;
    }
    // The position has to be copied over, since the special enemy's record was made apart from
    // this cell.
    auto own = waiting->GetBlockInfo();
    own->row = info->row;
    own->col = info->col;
    Debug::Log(own->ToString());
    waiting->ApplyFormulaStatSpecialEnemy();
    GameManager& game = GameManager::Instance();
    // Starts the countdown to the next special enemy and drops the saved copy of the waiting one,
    // as it is now on the board. With no run in progress the enemy still enters, but no countdown
    // is touched.
    if (DungeonInfo* run = game.GetDungeonInfo()) {
        if (DungeonInfo::nextSpecialEnemyAppearanceTurn)
            run->specialEnemyAppearenceCountDown =
                int(DungeonInfo::nextSpecialEnemyAppearanceTurn(run->specialEnemyAppearence));
        const std::string text =
            platform::format("There are {0} turns left until the special monster appears.",
                             run->specialEnemyAppearenceCountDown);
        Debug::Log("<color=lime>" + text + "</color>");
        if (game.services.gameLoop)
            game.services.gameLoop->SetNextSpecialAppearTurnText(text);
        run->waitingSpecialEnemyInfo.reset();
    }
    // The waiting place is emptied so that the next new enemy cell does not receive this same
    // enemy again. The local pointer keeps the enemy alive in between.
    registry->ClearWaitingSpecialBlock();
    registry->AddList(waiting);
    return waiting;
}

// Does not ask the registry, so a waiting special enemy goes on waiting. Unlike CreateEnemyBlock,
// it leaves the stat formula unapplied.
std::shared_ptr<EnemyBlockBase>
BlockFactory::CreateReqularEnemyBlock(std::shared_ptr<BlockInfo> record) const {
    Debug::Log("<color=yellow>스페셜 적이 없습니다.</color>");
    auto info = std::dynamic_pointer_cast<EnemyBlockInfo>(record);
    if (!info)
        throw std::invalid_argument("An enemy cell holds a record of another kind");
    return BuildEnemy(info);
}

} // namespace morvane
