/*
 * Moves the board into the run's DungeonInfo and rebuilds it from there. Saving collects the
 * records of the cells and hands them over only when the whole board could be read. Loading
 * allocates the grid, squares up the saved rows and then treats each cell in turn: RepairedRecord
 * judges the record, and either PlaceFresh puts a new block in the cell or the numbers are bounded
 * and RebuildCell restores the saved one. That order matters, since RebuildCell casts records
 * without checking their class.
 */
#include "board/Block.h"
#include "board/BlockFactory.h"
#include "board/BlockTypeSelector.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/GameConstants.h"
#include "foundation/data/FormulaManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/storage/SavedBounds.h"
#include "platform/Storage.h"
#include "platform/Text.h"

namespace morvane {

// Puts the board into the DungeonInfo in memory and writes no file itself. Throws SaveFileError
// when a cell is empty, so callers must be ready to catch it.
void Board::SaveBoard() {
    GameManager& game = GameManager::Instance();
    // After game over, or without a run or a grid, the method returns quietly and the previous
    // saved board stays.
    if (game.isGameOver)
        return;
    DungeonInfo* run = game.GetDungeonInfo();
    if (!run || !HasGrid())
        return;
    Debug::Log("<color=yellow>보드 정보를 저장 합니다.</color>");
    std::vector<std::vector<std::shared_ptr<BlockInfo>>> rows;
    for (int row = 0; row < maxRow; ++row) {
        std::vector<std::shared_ptr<BlockInfo>> line;
        for (int col = 0; col < maxCol; ++col) {
            BlockBehaviour* b = GetBlockBehaviour(row, col);
            if (!b) {
                // The saved board stays as it was; the callers log the failed save and go on.
                const std::string fault = platform::format("SaveBoard: cell ({0},{1}) is empty", row, col);
                Debug::LogError(fault);
                throw SaveFileError(fault);
            }
            // The pointer is shared, not copied: later changes to the live record also show in the
            // saved rows.
            line.push_back(b->GetBlock()->blockInfo);
        }
        rows.push_back(std::move(line));
    }
    // Turn and board are stored together, after the last point where an empty cell can throw, so
    // they belong to the same moment.
    run->turnCount = TurnManager::Instance().GetTurnCount();
    run->boardInfos = std::move(rows);
}

// Makes rows of unequal length rectangular by padding with null up to the longest. Rows of 6 and 4
// records become two rows of 6, the second ending in two nulls, which the loader then treats as
// missing cells.
std::vector<std::vector<std::shared_ptr<BlockInfo>>>
Board::ConvertListTo2DArray(const std::vector<std::vector<std::shared_ptr<BlockInfo>>>& rows) {
    size_t cols = 0;
    for (const auto& r : rows)
        cols = std::max(cols, r.size());
    std::vector<std::vector<std::shared_ptr<BlockInfo>>> table(rows.size(),
                                                               std::vector<std::shared_ptr<BlockInfo>>(cols));
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j)
            table[i][j] = rows[i][j];
    return table;
}

bool Board::IsExistsSavedFile() const {
    platform::Storage& storage = platform::Storage::Instance();
    // Resolved for the log only; the answer comes from Exists.
    if (auto path = storage.Resolve(GameConstants::GAME_INFO_PATH))
        Debug::Log(path.value().string());
    return platform::Storage::Instance().Exists(GameConstants::GAME_INFO_PATH);
}

namespace {

bool IsKnownKind(int type) {
    // Relies on the order of the enum: a kind added outside coin to dark_gift would count as
    // unknown, and its saved cells would be replaced by drawn ones.
    return type >= int(eBlockType::coin) && type <= int(eBlockType::dark_gift);
}

// Whether the record is of the class its kind saves.
bool HasKindClass(const BlockInfo& record) {
    // Guards the static casts in RebuildCell, where a wrong class would be undefined behaviour. A
    // derived record passes, such as the Pumpkin King's for an enemy. Kinds without a case are
    // accepted as they are, so a new kind with its own record class needs a case here.
    switch (static_cast<eBlockType>(record.blockType)) {
    case eBlockType::coin:
        return dynamic_cast<const CoinBlockInfo*>(&record);
    case eBlockType::enemy:
        return dynamic_cast<const EnemyBlockInfo*>(&record);
    case eBlockType::potion:
        return dynamic_cast<const PotionBlockInfo*>(&record);
    case eBlockType::shield:
        return dynamic_cast<const ShieldBlockInfo*>(&record);
    case eBlockType::sword:
        return dynamic_cast<const SwordBlockInfo*>(&record);
    case eBlockType::pumpkin:
        return dynamic_cast<const PumpkinBlockInfo*>(&record);
    case eBlockType::dark_gift:
        return dynamic_cast<const DarkGiftBlockInfo*>(&record);
    default:
        return true;
    }
}

// Every number of a saved cell is bounded before the cell is rebuilt.
void BoundSavedCell(BlockInfo& record, int row, int col) {
    // Names the cell in each call below, so a report can point to it.
    const std::string name = platform::format("board cell ({0},{1})", row, col);
    SavedBound(record.countOfReliquary, savedRange::kReliquaryGeneration, name, "countOfReliquary");
    if (auto* coin = dynamic_cast<CoinBlockInfo*>(&record))
        SavedBound(coin->countOfReliquary, savedRange::kReliquaryGeneration, name, "coin countOfReliquary");
    if (auto* pumpkin = dynamic_cast<PumpkinBlockInfo*>(&record)) {
        SavedBound(pumpkin->remainTurn, savedRange::kPumpkinTurns, name, "remainTurn");
        SavedBound(pumpkin->damage, savedRange::kEnemyStat, name, "damage");
    }
    // Chosen by the record's class, not its kind. armorDurability and armorPiercing are absent
    // because RebuildCell computes both anew for an enemy.
    if (auto* enemy = dynamic_cast<EnemyBlockInfo*>(&record)) {
        SavedBound(enemy->damage, savedRange::kEnemyStat, name, "damage");
        SavedBound(enemy->armor, savedRange::kEnemyStat, name, "armor");
        SavedBound(enemy->maxArmor, savedRange::kEnemyStat, name, "maxArmor");
        SavedBound(enemy->health, savedRange::kEnemyStat, name, "health");
        SavedBound(enemy->maxHealth, savedRange::kEnemyStat, name, "maxHealth");
        SavedBound(enemy->countdown, savedRange::kCountdown, name, "countdown");
        // The king's record is an enemy record too, so it gets these checks on top of the common
        // ones.
        if (auto* king = dynamic_cast<PumpkinKingEnemyBlockInfo*>(enemy)) {
            SavedBound(king->distributeDamage, savedRange::kEnemyStat, name, "distributeDamage");
            SavedBound(king->distributeArmor, savedRange::kEnemyStat, name, "distributeArmor");
            SavedBound(king->distributeHealth, savedRange::kEnemyStat, name, "distributeHealth");
        }
    }
    // Effect lists may hold null entries, here and when they are reattached, so each pointer is
    // tested first.
    for (const auto& debuff : record.debuffInfos)
        if (debuff) {
            SavedBound(debuff->damage, savedRange::kEffectDamage, name, "debuff damage");
            SavedBound(debuff->stack, savedRange::kEffectStack, name, "debuff stack");
            SavedBound(debuff->duration, savedRange::kEffectDuration, name, "debuff duration");
        }
    for (const auto& buff : record.buffInfos)
        if (buff) {
            SavedBound(buff->stack, savedRange::kEffectStack, name, "buff stack");
            SavedBound(buff->duration, savedRange::kBuffDuration, name, "buff duration");
        }
}

void ReattachDebuffs(BlockBehaviour& view, const BlockInfo& record) {
    for (const auto& d : record.debuffInfos) {
        if (!d)
            continue;
        view.AddDebuff(d);
        Debug::LogFormat("디버프{0}가 부착 되었습니다.", d->debuffType);
    }
    // Once after the loop is enough, as the visual covers the debuffs together.
    view.UpdateDebuffVisual();
}

} // namespace

// A saved cell the board cannot rebuild as it stands is reported and answered with a fresh
// record of its kind (a drawn kind when the kind is unknown); null when the record is sound.
std::shared_ptr<BlockInfo> Board::RepairedRecord(const std::shared_ptr<BlockInfo>& record, int row, int col) {
    // The checks build on each other: the kind can be read only if there is a record, the class
    // judged only for a known kind. The first fault found decides the message.
    std::string fault;
    // Stays none for a missing record or an unknown kind, which below means that a kind has to be
    // drawn. With a wrong class or position the saved kind is kept.
    eBlockType kind = eBlockType::none;
    if (!record) {
        fault = "no record";
    } else if (!IsKnownKind(record->blockType)) {
        fault = platform::format("unknown kind {0}", record->blockType);
    } else {
        kind = static_cast<eBlockType>(record->blockType);
        if (!HasKindClass(*record))
            fault = platform::format("a record of the wrong class for a {0}", kind);
        else if (record->row < 0 || record->row >= maxRow || record->col < 0 || record->col >= maxCol)
            fault = platform::format("position ({0},{1}) off the board", record->row, record->col);
    }
    if (fault.empty()) {
        // A position on the board but for another cell is no reason to drop the record. The place
        // in the table wins: a record in cell (2,3) that says (3,3) is rewritten to (2,3), and
        // null is returned as for a sound one.
        if (record->row != row || record->col != col) {
            Debug::LogWarning(
                platform::format("Saved board: cell ({0},{1}) says ({2},{3}); placed at ({0},{1})", row, col,
                                 record->row, record->col));
            record->row = row;
            record->col = col;
        }
        return nullptr;
    }
    if (kind == eBlockType::none)
        kind = BlockTypeSelector::Instance().GetRandomBlockType();
    Debug::LogError(platform::format("Saved board: cell ({0},{1}) holds {2}; a new {3} takes its place", row,
                                     col, fault, kind));
    // The new record takes over the kind at most; stats and effects of the faulty one are lost.
    return BlockFactory::Instance().CreateBlockInfo(row, col, kind);
}

void Board::CreateBoardFromGameInfo() {
    Debug::Log("<color=yellow>이전 플레이 했던 정보로 새 보드를 생성 합니다.</color>");
    // Done before the run is looked up, so even without a run the board has a grid, though an
    // empty one.
    AllocateGrid();
    DungeonInfo* run = GameManager::Instance().GetDungeonInfo();
    if (!run) {
        Debug::LogError("CreateBoardFromGameInfo: no run to rebuild");
        return;
    }
    // Counted before padding, so cells missing from the save show as a number below 36.
    size_t count = 0;
    for (const auto& r : run->boardInfos)
        count += r.size();
    Debug::LogFormat("블록 수 : <color=yellow>{0}</color>", count);
    const auto table = ConvertListTo2DArray(run->boardInfos);
    // The conversion made all rows equally long, so the first one speaks for the width.
    if (table.size() > size_t(maxRow) || (!table.empty() && table[0].size() > size_t(maxCol)))
        Debug::LogError("Saved board: cells beyond the 6 x 6 board are dropped");
    for (int i = 0; i < maxRow; ++i)
        for (int j = 0; j < maxCol; ++j) {
            // The loop covers the board, not the table. Surplus saved cells are never read, and a
            // cell the table lacks becomes null and is repaired, so a short save still gives a
            // full board.
            std::shared_ptr<BlockInfo> record =
                size_t(i) < table.size() && size_t(j) < table[i].size() ? table[i][j] : nullptr;
            // A missing or unknown kind is drawn for the repair, and the draw counts it.
            const bool drawn = !record || !IsKnownKind(record->blockType);
            if (std::shared_ptr<BlockInfo> fresh = RepairedRecord(record, i, j)) {
                // The replacement kept its saved kind, so no draw has counted it yet. Counting a
                // drawn kind here too would enter it twice.
                if (!drawn)
                    BlockTypeSelector::Instance().SetBlockProb(static_cast<eBlockType>(fresh->blockType));
                PlaceFresh(fresh, i, j);
                continue;
            }
            BlockTypeSelector::Instance().SetBlockProb(static_cast<eBlockType>(record->blockType));
            BoundSavedCell(*record, i, j);
            RebuildCell(record, i, j);
        }
    // Left until the loop is done, when the restored special enemies have been listed.
    if (ISpecialEnemyRegistry* registry = BoardServices::specialEnemies.Get())
        registry->UpdateImmuneEnemies();
}

void Board::PlaceFresh(const std::shared_ptr<BlockInfo>& record, int row, int col) {
    // Enemies need the formula for their stats, which the plain CreateBlock path below does not
    // apply.
    if (record->blockType == int(eBlockType::enemy)) {
        // A regular enemy of this turn; a waiting special enemy does not enter here.
        std::shared_ptr<EnemyBlockBase> enemy =
            BlockFactory::BuildEnemy(std::static_pointer_cast<EnemyBlockInfo>(record));
        enemy->ApplyFormulaStatRegularEnemy();
        Place(enemy, row, col);
        return;
    }
    Place(BlockFactory::Instance().CreateBlock(record, false), row, col);
}

// Restores one saved cell, with a branch for each kind that needs more than placing. The record
// must have come through RepairedRecord and BoundSavedCell, since the casts below trust its kind
// and its class.
void Board::RebuildCell(const std::shared_ptr<BlockInfo>& record, int row, int col) {
    BlockFactory& factory = BlockFactory::Instance();
    // The armour formulas use the turn TurnManager holds now, not run->turnCount, so the turn must
    // be set before the board is rebuilt.
    const int turn = TurnManager::Instance().GetTurnCount();
    const int diff = int(GameManager::Instance().Difficulty);
    switch (static_cast<eBlockType>(record->blockType)) {
    case eBlockType::coin: {
        auto coin = std::static_pointer_cast<CoinBlockInfo>(record);
        // Built anew by CreateReliquary, which takes over the cell and countOfReliquary. Returning
        // here skips the effects below.
        if (coin->isReliquary) {
            CreateReliquary(*coin);
            return;
        }
        std::shared_ptr<Block> model = factory.CreateBlock(record, true);
        Debug::LogFormat("{0},{1} => {2}, {3}", row, col, record->debuffInfos.size(),
                         model->blockInfo->debuffInfos.size());
        BlockBehaviour& view = Place(model, row, col);
        ReattachDebuffs(view, *record);
        // Coins are the only kind whose saved buffs are put back here; the other branches restore
        // debuffs at most.
        for (const auto& b : record->buffInfos) {
            if (!b)
                continue;
            view.AddBuff(b);
            Debug::LogFormat("버프{0}가 부착 되었습니다.", b->buffType);
        }
        return;
    }
    case eBlockType::enemy: {
        auto info = std::static_pointer_cast<EnemyBlockInfo>(record);
        FormulaManager& formulas = FormulaManager::Instance();
        // The regular values go in first, so the record has them when the model is built. The type
        // is known only from the model, so a special enemy gets its own values further down.
        info->armorDurability = formulas.EnemyArmorDurabilityFormula(turn, diff);
        info->armorPiercing = formulas.EnemyArmorPiercingFormula(turn, diff);
        std::shared_ptr<Block> model = factory.CreateBlock(record, true);
        auto* enemy = static_cast<EnemyBlockBase*>(model.get());
        BlockBehaviour& view = Place(model, row, col);
        const bool special = enemy->GetEnemyType() != eEnemyType::Regular;
        if (special) {
            if (enemy->GetEnemyType() == eEnemyType::Lich)
                Debug::LogFormat("<color=lime>Lich countOfReliquary : {0}</color>", info->countOfReliquary);
            info->armorDurability = formulas.SpecialEnemyArmorDurabilityFormula(turn, diff);
            info->armorPiercing = formulas.SpecialEnemyArmorPiercingFormula(turn, diff);
            enemy->UpdateSpecialReadyForAttack();
        } else {
            // Regular enemies can carry a clone or a minion mark. The clone is tested first, so a
            // record with both marks gets the clone sprite and is not changed to a minion.
            enemy->UpdateReadyForAttack();
            if (info->isMimicGroveClone) {
                view.SetSprite("special_enemy", "special_135_clone");
                Debug::LogFormat("sp: {0}", "special_135_clone");
            } else if (info->isPumpkinKingMinion) {
                enemy->ChangeToPumpkinKingMinion();
            }
        }
        // Walked here instead of through ReattachDebuffs to log stack and duration as well.
        for (const auto& d : info->debuffInfos) {
            if (!d)
                continue;
            view.AddDebuff(d);
            Debug::LogFormat("디버프 (<color=yellow>{0}</color>)를 추가 했습니다. 스택 : {1}, 지속 : {2}",
                             d->debuffType, d->stack, d->duration);
        }
        view.UpdateDebuffVisual();
        // Listed again without counting: the appearance was counted when it first came.
        if (special)
            if (ISpecialEnemyRegistry* registry = BoardServices::specialEnemies.Get())
                registry->AddRestored(std::static_pointer_cast<EnemyBlockBase>(model));
        return;
    }
    case eBlockType::potion: {
        std::shared_ptr<Block> model = factory.CreateBlock(record, true);
        BlockBehaviour& view = Place(model, row, col);
        auto* potion = static_cast<PotionBlock*>(model.get());
        Debug::LogFormat("<color=cyan>[{0},{1}] : {2}</color>", row, col, potion->GetPotionType());
        // The type doesn't change. It is set again after Place so that the setter runs with the
        // view already there.
        potion->SetPotionType(potion->GetPotionType());
        ReattachDebuffs(view, *record);
        return;
    }
    case eBlockType::shield: {
        BlockBehaviour& view = Place(factory.CreateBlock(record, true), row, col);
        Debug::LogFormat("<color=cyan>[{0},{1}] : {2}</color>", row, col, record->blockType);
        ReattachDebuffs(view, *record);
        return;
    }
    case eBlockType::sword: {
        std::shared_ptr<Block> model = factory.CreateBlock(record, true);
        auto* sword = static_cast<SwordBlock*>(model.get());
        Debug::LogFormat("{0},{1} => weaponType: <b><color=yellow>{2}</color></b> => {3}, {4}", row, col,
                         sword->GetWeaponType(), record->debuffInfos.size(),
                         model->blockInfo->debuffInfos.size());
        BlockBehaviour& view = Place(model, row, col);
        // Magic swords and arrows have their type applied again now that the view exists; other
        // weapon types stay as the factory built them.
        if (sword->GetWeaponType() == eWeaponType::magic_sword)
            sword->ChangeToMagicSword();
        else if (sword->GetWeaponType() == eWeaponType::arrow)
            sword->SetWeaponType(eWeaponType::arrow);
        ReattachDebuffs(view, *record);
        return;
    }
    case eBlockType::trophy: {
        BlockBehaviour& view = Place(factory.CreateBlock(record, true), row, col);
        // The effect is switched on again for the new view. Saved debuffs are not put back for a
        // trophy.
        view.ShowTrophyFx(true);
        return;
    }
    default:
        // Pumpkins, dark gifts and any other kind without a case come here and are placed from
        // their record without further steps.
        Place(factory.CreateBlock(record, false), row, col);
        return;
    }
}

} // namespace morvane
