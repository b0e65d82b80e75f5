#include "hero/skills/BuffSkills.h"

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "foundation/core/Debug.h"
#include "platform/Random.h"

namespace morvane {

void BoostSkill::Execute() {
    Debug::Log("Execute boost skill " + data->name);
    BoostAll();
    // A boost used as a scroll must end the shop's turn like any other skill.
    Complete();
}

void BoostSkill::Boost(BlockBehaviour& block, eBuff buff, const char* picture) {
    block.AddBuff(std::make_shared<BuffInfo>(buff, 1, 1.0f));
    block.SetSprite(picture);
}

void SkillBoostDamage::BoostAll() {
    for (const auto& sword : board().GetAllSwordBlocks()) {
        BlockBehaviour* b = sword->GetBehaviour();
        if (!b || b->HasDebuff(eDebuff::Broken))
            continue;
        switch (sword->GetWeaponType()) {
        case eWeaponType::sword:
            Boost(*b, eBuff::BoostWeapon, "sword_boost");
            break;
        case eWeaponType::arrow:
            Boost(*b, eBuff::BoostWeapon, "arrow_boost");
            break;
        case eWeaponType::magic_sword:
            Boost(*b, eBuff::BoostWeapon, "magic_sword_boost");
            break;
        default:
            break;
        }
    }
}

void SkillBoostHealth::BoostAll() {
    for (const auto& potion : board().GetAllPotionBlocks())
        if (BlockBehaviour* b = potion->GetBehaviour(); b && potion->GetPotionType() == ePotionType::Health)
            Boost(*b, eBuff::BoostPotion, "potion_boost");
}

void SkillBoostArmor::BoostAll() {
    for (const auto& shield : board().GetAllShieldBlocks())
        if (BlockBehaviour* b = shield->GetBehaviour(); b && !b->HasDebuff(eDebuff::Broken))
            Boost(*b, eBuff::BoostShield, "shield_boost");
}

void SkillBoostGold::BoostAll() {
    // Reliquary coins are boosted too, so every coin on the board is taken.
    for (const auto& coin : board().GetBlocksOnBoard(eBlockType::coin))
        if (BlockBehaviour* b = coin->GetBehaviour())
            Boost(*b, eBuff::BoostGold, "coin_boost");
}

void SkillManaPotion::Execute() {
    for (const auto& model : board().Blocks())
        if (auto* potion = dynamic_cast<PotionBlock*>(model.get()))
            potion->SetPotionType(ePotionType::Mana);
    Complete();
}

void SkillExplosivePotion::Execute() {
    for (const auto& potion : board().GetAllPotionBlocks())
        potion->SetPotionType(ePotionType::Explosive);
    Complete();
}

void SkillVolley::Execute() {
    for (const auto& sword : board().GetAllSwordBlocks()) {
        BlockBehaviour* b = sword->GetBehaviour();
        if (b && b->HasDebuff(eDebuff::Broken))
            b->SetSprite("arrow_broken");
        else
            sword->SetWeaponType(eWeaponType::arrow);
    }
    Complete();
}

void SkillMagicSword::Execute() {
    std::vector<std::shared_ptr<SwordBlock>> swords;
    for (const auto& sword : board().GetAllSwordBlocks())
        if (sword->GetWeaponType() == eWeaponType::sword)
            swords.push_back(sword);
    if (swords.empty()) {
        Debug::Log("검 블록이 없습니다.");
        Complete();
        return;
    }
    const auto& chosen = swords[size_t(platform::Random::Range(0, int(swords.size())))];
    chosen->SetWeaponType(eWeaponType::magic_sword);
    if (BlockBehaviour* b = chosen->GetBehaviour(); b && b->HasDebuff(eDebuff::Broken))
        b->RemoveDebuff(eDebuff::Broken);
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
