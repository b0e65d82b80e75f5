/*
 * Turns a board block into another kind. A change of kind reads the cell, removes the old block
 * from the board and puts a newly built one in the same cell, while a change of potion or weapon
 * subtype edits the existing model and keeps the object. After a replacement the old object no
 * longer stands on the board, so work on the result must go through the new block. Tests that can
 * refuse a conversion on its input or game data therefore run before the removal.
 */
#include <exception>
#include <typeinfo>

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
#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

namespace {

// The class a trophy made now would unlock or level, or None when there is none to give.
eClassType TrophyClass(const GameInfo& game, const ClassInfo& current) {
    const auto& classes = DataManager::Instance().classDatas;
    // A hero past Adventurer gets its own class again while there is a level to gain: level 9
    // still yields the class, level 10 yields None.
    if (current.classType != eClassType::Adventurer)
        return current.level > 9 ? eClassType::None : current.classType;
    const auto& unlocked = game.unlockedClassInfos;
    if (classes.Count() == unlocked.size())
        return eClassType::None;
    std::vector<int> candidates;
    // An Adventurer draws from the classes not yet unlocked: with rows 1, 2, 3 and class 2
    // unlocked, the candidates are 1 and 3. Null entries in the unlocked list are passed over.
    for (const ClassData& row : classes) {
        bool held = false;
        for (const auto& u : unlocked)
            if (u && int(u->classType) == row.id)
                held = true;
        if (!held)
            candidates.push_back(row.id);
    }
    if (candidates.empty())
        return eClassType::None;
    // The indexing relies on Range leaving out its upper bound: 3 candidates must give 0, 1 or 2.
    // The empty case has to return earlier, as it has no index to draw.
    return static_cast<eClassType>(candidates[size_t(platform::Random::Range(0, int(candidates.size())))]);
}

} // namespace

// Takes the cell's place before the removal: the old object is only marked, but its cell and
// list entry are gone once RemoveBlock returns.
BlockBehaviour& BlockBehaviour::ReplaceBy(eBlockType kind) {
    const int row = Row(), col = Col();
    Board& board = Board::Instance();
    board.RemoveBlock(*this);
    return board.CreateBlock(row, col, kind);
}

void BlockBehaviour::ConvertSwordToCoin() {
    ReplaceBy(eBlockType::coin);
}
void BlockBehaviour::ConvertCoinToSword() {
    ReplaceBy(eBlockType::sword);
}
void BlockBehaviour::ConvertShieldToSword() {
    ReplaceBy(eBlockType::sword);
}
void BlockBehaviour::ConvertSwordToShield() {
    ReplaceBy(eBlockType::shield);
}
void BlockBehaviour::ChangeToCoin() {
    ReplaceBy(eBlockType::coin);
}
void BlockBehaviour::ChangeToChain() {
    ReplaceBy(eBlockType::chain);
}
BlockBehaviour& BlockBehaviour::ChangeToPotion() {
    return ReplaceBy(eBlockType::potion);
}
BlockBehaviour& BlockBehaviour::ChangeToShield() {
    return ReplaceBy(eBlockType::shield);
}
BlockBehaviour& BlockBehaviour::ChangeToSword() {
    return ReplaceBy(eBlockType::sword);
}
BlockBehaviour& BlockBehaviour::ChangeToPumpkin() {
    return ReplaceBy(eBlockType::pumpkin);
}

BlockBehaviour& BlockBehaviour::ChangeToManaPotion() {
    BlockBehaviour& made = ReplaceBy(eBlockType::potion);
    if (PotionBlock* potion = made.GetPotionBlock())
        potion->SetPotionType(ePotionType::Mana);
    return made;
}

BlockBehaviour& BlockBehaviour::ChangeToDarkGift() {
    // Read before the replacement, so the effect plays where the old block stood, wherever the new
    // object starts.
    const platform::Vector3 at = transform().position();
    BlockBehaviour& made = ReplaceBy(eBlockType::dark_gift);
    made.CreateFx("FxDarkGift", at);
    return made;
}

void BlockBehaviour::ChangeToSkull() {
    const int row = Row(), col = Col();
    Board& board = Board::Instance();
    board.RemoveBlock(*this);
    // The cast is unchecked: it relies on the factory making an EnemyBlockInfo for the kind enemy.
    auto record = std::static_pointer_cast<EnemyBlockInfo>(
        BlockFactory::Instance().CreateBlockInfo(row, col, eBlockType::enemy));
    std::shared_ptr<EnemyBlockBase> model = BlockFactory::BuildEnemy(record);
    // The enemy is assembled step by step here instead of through ReplaceBy, so that the formula
    // stats are in the model before its scene object is made.
    model->ApplyFormulaStatRegularEnemy();
    platform::Object* container = board.Container();
    if (!container) {
        Debug::LogError("ChangeToSkull: the board has no container");
        return;
    }
    model->CreateBlockBehaviour(*container).SetCoord(row, col);
    // Installed last, when the model already has its scene object and its coordinates.
    board.InstallBlock(model);
}

void BlockBehaviour::ChangeToSpecial(eEnemyType enemyType) {
    // Refused before the removal, so the block stays in its cell untouched.
    if (enemyType == eEnemyType::None || enemyType == eEnemyType::Regular) {
        Debug::Log("잘못된 타겟 입니다.");
        return;
    }
    const int row = Row(), col = Col();
    Board& board = Board::Instance();
    board.RemoveBlock(*this);
    board.CreateSpecialEnemy(row, col, enemyType);
}

void BlockBehaviour::ChangeToTrophy() {
    try {
        const auto& game = GameManager::Instance().GetGameInfo();
        if (!game || !game->characterInfo || !game->characterInfo->classInfo ||
            DataManager::Instance().classDatas.empty()) {
            Debug::LogError("Required game data is missing.");
            return;
        }
        // The class is chosen while the old block is still in place: when there is none to give,
        // nothing on the board changes.
        const eClassType unlock = TrophyClass(*game, *game->characterInfo->classInfo);
        if (unlock == eClassType::None)
            return;
        BlockBehaviour& made = ReplaceBy(eBlockType::trophy);
        if (auto* trophy = dynamic_cast<TrophyBlock*>(made.GetBlock())) {
            trophy->unlockClassType = unlock;
            made.ShowTrophyFx(true);
        }
    } catch (const std::exception& e) {
        // Failures end here as a log entry and do not reach the caller; typeid on the reference
        // names the thrown type, not the base.
        Debug::LogError(std::string("[Exception] ") + typeid(e).name() + ": " + e.what());
    }
}

void BlockBehaviour::ConvertHealthPotionToManaPotion() {
    // Same model and same object, so effects already on the block stay; a block that is not a
    // potion is left alone.
    if (PotionBlock* potion = GetPotionBlock())
        potion->SetPotionType(ePotionType::Mana);
}

void BlockBehaviour::ChangeToAcidicPotion() {
    if (PotionBlock* potion = GetPotionBlock())
        potion->SetPotionType(ePotionType::Acidic);
}

void BlockBehaviour::ChangeToExplosionPotion() {
    if (PotionBlock* potion = GetPotionBlock())
        potion->SetPotionType(ePotionType::Explosive);
}

void BlockBehaviour::ChangeToArrow() {
    SwordBlock* sword = GetSwordBlock();
    if (!sword)
        return;
    // Written straight to the record, unlike the magic sword below, which goes through
    // SetWeaponType.
    sword->GetBlockInfo()->weaponType = eWeaponType::arrow;
    ShowSprite("arrow"); // the recorded name stays
}

void BlockBehaviour::ChangeToMagicSword() {
    if (SwordBlock* sword = GetSwordBlock())
        sword->SetWeaponType(eWeaponType::magic_sword);
}

void Board::ChangeToTrophy(BlockBehaviour& block) {
    block.ChangeToTrophy();
}

} // namespace morvane
