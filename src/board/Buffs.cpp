/*
 * Swaps a boosted block's picture for the boosted sprite. Gold, shield and potion boosts set one
 * fixed sprite name. The weapon boost first asks the target for its sword block and chooses by
 * weapon type, so a target without one is left untouched.
 */
#include "board/Buff.h"

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "foundation/core/BlockEnums.h"

namespace morvane {

void BuffBoostGold::ApplyEffect(BlockBehaviour& target) {
    target.SetSprite("coin_boost");
}

void BuffBoostShield::ApplyEffect(BlockBehaviour& target) {
    target.SetSprite("shield_boost");
}

void BuffBoostPotion::ApplyEffect(BlockBehaviour& target) {
    target.SetSprite("potion_boost");
}

void BuffBoostWeapon::ApplyEffect(BlockBehaviour& target) {
    SwordBlock* sword = target.GetSwordBlock();
    if (!sword)
        return;
    switch (sword->GetWeaponType()) {
    case eWeaponType::sword:
        target.SetSprite("sword_boost");
        break;
    case eWeaponType::magic_sword:
        target.SetSprite("magic_sword_boost");
        break;
    case eWeaponType::arrow:
        target.SetSprite("arrow_boost");
        break;
    default:
        break;
    }
}

} // namespace morvane
