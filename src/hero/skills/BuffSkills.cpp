/*
 * Board-wide skills that change blocks and complete within the same call, without locking input or
 * waiting for the board to settle. The four boosts share one path: Execute calls the subclass's
 * BoostAll, which picks the blocks and passes each to Boost. The others convert blocks directly,
 * drawing them from the board's typed lists, its full block list or the OnBoard helper. Every path
 * ends in Complete(), also when no block qualified.
 */
#include "hero/skills/BuffSkills.h"

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/Buff.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "platform/Random.h"

namespace morvane {

void BoostSkill::Execute() {
    Debug::Log("Execute boost skill " + data->name);
    BoostAll();
    // A boost used as a scroll must end the shop's turn like any other skill.
    Complete();
}

void BoostSkill::Boost(BlockBehaviour& block, eBuff buff) {
    // A second boost in one turn raises the held buff's stack; the yield still doubles once.
    auto info = std::make_shared<BuffInfo>(buff, 1, 1.0f);
    std::shared_ptr<Buff> effect;
    switch (buff) {
    case eBuff::BoostGold:
        effect = std::make_shared<BuffBoostGold>(info);
        break;
    case eBuff::BoostShield:
        effect = std::make_shared<BuffBoostShield>(info);
        break;
    case eBuff::BoostPotion:
        effect = std::make_shared<BuffBoostPotion>(info);
        break;
    // Weapon is the fallback, not a checked case: a new eBuff kind passed in here would boost as a
    // weapon until it gets its own case.
    default:
        effect = std::make_shared<BuffBoostWeapon>(info);
        break;
    }
    // The block holds the same buff object that is then applied to it, so the buff is already
    // attached when ApplyEffect runs.
    block.AddBuff(effect);
    effect->ApplyEffect(block);
}

// Broken swords and those whose weapon type is nonw get no boost; the remaining weapon types do.
void SkillBoostDamage::BoostAll() {
    for (const auto& sword : board().GetAllSwordBlocks()) {
        BlockBehaviour* b = sword->GetBehaviour();
        if (!b || b->HasDebuff(eDebuff::Broken))
            continue;
        if (sword->GetWeaponType() != eWeaponType::nonw)
            Boost(*b, eBuff::BoostWeapon);
    }
}

// Only Health potions qualify, so one that SkillExplosivePotion has already turned Explosive is
// passed over.
void SkillBoostHealth::BoostAll() {
    for (const auto& potion : board().GetAllPotionBlocks())
        if (BlockBehaviour* b = potion->GetBehaviour(); b && potion->GetPotionType() == ePotionType::Health)
            Boost(*b, eBuff::BoostPotion);
}

void SkillBoostArmor::BoostAll() {
    for (const auto& shield : board().GetAllShieldBlocks())
        if (BlockBehaviour* b = shield->GetBehaviour(); b && !b->HasDebuff(eDebuff::Broken))
            Boost(*b, eBuff::BoostShield);
}

void SkillBoostGold::BoostAll() {
    // Reliquary coins are boosted too, so every coin on the board is taken.
    for (const auto& coin : board().GetBlocksOnBoard(eBlockType::coin))
        if (BlockBehaviour* b = coin->GetBehaviour())
            Boost(*b, eBuff::BoostGold);
}

void SkillManaPotion::Execute() {
    // The block list, whatever the potion type: an explosive potion turns into mana too.
    std::vector<BlockBehaviour*> potions;
    for (const auto& model : board().Blocks())
        if (dynamic_cast<PotionBlock*>(model.get()))
            if (BlockBehaviour* b = model->GetBehaviour())
                potions.push_back(b);
    // Converting in a second pass keeps the loop over the board's block list free of changes made
    // by the conversion.
    for (BlockBehaviour* b : potions)
        b->ConvertHealthPotionToManaPotion();
    Complete();
}

// The type is set on the model itself, so a potion without a behaviour is changed too, and its
// former type does not matter.
void SkillExplosivePotion::Execute() {
    for (const auto& potion : board().GetAllPotionBlocks())
        potion->SetPotionType(ePotionType::Explosive);
    Complete();
}

// A broken sword only gets another sprite; the real change to an arrow is kept for unbroken ones.
void SkillVolley::Execute() {
    for (const auto& sword : board().GetAllSwordBlocks()) {
        BlockBehaviour* b = sword->GetBehaviour();
        if (b && b->HasDebuff(eDebuff::Broken))
            b->SetSprite("arrow_broken");
        else if (b)
            b->ChangeToArrow();
    }
    Complete();
}

void SkillMagicSword::Execute() {
    std::vector<std::shared_ptr<SwordBlock>> swords;
    for (const auto& sword : board().GetAllSwordBlocks())
        if (sword->GetWeaponType() == eWeaponType::sword)
            swords.push_back(sword);
    // This must come before the draw, since an empty list has no valid index. Completing here
    // still ends the use.
    if (swords.empty()) {
        Debug::Log("검 블록이 없습니다.");
        Complete();
        return;
    }
    // The upper bound is exclusive: with three swords the index is 0, 1 or 2.
    const auto& chosen = swords[size_t(platform::Random::Range(0, int(swords.size())))];
    if (BlockBehaviour* b = chosen->GetBehaviour()) {
        b->ChangeToMagicSword();
        // Broken swords are among the candidates, so the chosen one may still carry the debuff
        // after its change and loses it here.
        if (b->HasDebuff(eDebuff::Broken))
            b->RemoveDebuff(eDebuff::Broken);
    }
    Complete();
}

void SkillHaste::Execute() {
    // The block is converted where it lies; removing it first would remove it twice.
    if (BlockBehaviour* b = board().GetRandomBlock())
        board().ChangeBlockByType(*b, eBlockType::chain);
    else
        Debug::Log("No block but enemies to turn into a chain");
    Complete();
}

} // namespace morvane

namespace morvane {

namespace {
// Every block object on the visible board of that kind.
std::vector<BlockBehaviour*> OnBoard(Board& board, eBlockType type) {
    // A separate list lets the callers convert blocks while looping, and dropping nulls here
    // spares them the check.
    std::vector<BlockBehaviour*> out;
    for (BlockBehaviour* b : board.GetAllBlockBehavioursOnBoard())
        if (b && b->BlockType() == type)
            out.push_back(b);
    return out;
}
} // namespace

void SkillDazzle::Execute() {
    for (BlockBehaviour* b : OnBoard(board(), eBlockType::coin))
        b->ConvertCoinToSword();
    Complete();
}

// OnBoard tests the block type alone, so broken swords become coins as well.
void SkillGoldenTouch::Execute() {
    for (BlockBehaviour* b : OnBoard(board(), eBlockType::sword))
        b->ConvertSwordToCoin();
    Complete();
}

void SkillScavenge::Execute() {
    for (BlockBehaviour* b : OnBoard(board(), eBlockType::sword))
        b->ConvertSwordToShield();
    Complete();
}

void SkillEarthquake::Execute() {
    board().RearrangeAllBlocks();
    Complete();
}

} // namespace morvane
