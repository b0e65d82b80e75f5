/*
 * Makes the scene object of a block and ties it to the model, and turns potion and weapon types
 * into sprite names. The type setters write the shared record first and touch the view afterwards,
 * so a type can change while no scene object exists. CreateBlockBehaviour needs a block that a
 * shared_ptr already owns, since it hands shared_from_this to the view.
 */
#include "board/Block.h"

#include <stdexcept>

#include "board/BlockBehaviour.h"
#include "board/BoardServices.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/services/Templates.h"

namespace morvane {

// As the class is not part of the record, a trophy rebuilt from a save starts at None again.
TrophyBlock::TrophyBlock(std::shared_ptr<BlockInfo> info)
    : Block(std::move(info)), unlockClassType(eClassType::None) {}

BlockBehaviour* Block::GetBehaviour() const {
    return blockBehaviour.get();
}

namespace {
// The screen's template when a template manager is up, else the packaged one of that name.
platform::Object* MakeFromTemplate(const char* name, platform::Object& parent, const platform::Vector3& at) {
    const platform::Placement placement = platform::Placement::Local(at);
    if (PrefabManager::instance)
        if (const VisualTemplate* t = PrefabManager::instance->GetPrefabByName(name))
            return t->Instantiate(&parent, placement);
    // Also reached when the manager is up but does not know the name.
    return platform::Templates::Instance().instantiate(name, &parent, placement);
}
} // namespace

BlockBehaviour& Block::CreateBlockBehaviour(platform::Object& container) {
    // The template can only build its BlockBehaviour once that component is registered, so this
    // comes before the instantiation.
    RegisterBoardTemplateComponents();
    platform::Object* object =
        MakeFromTemplate("Block", container, {float(blockInfo->col), float(blockInfo->row), 0.0f});
    BlockBehaviour* view = object ? object->getComponent<BlockBehaviour>() : nullptr;
    // An object that came without the component is destroyed before the throw, or it would stay in
    // the container with no model.
    if (!view) {
        if (object)
            object->destroy();
        throw std::runtime_error("The block template \"Block\" is missing or has no BlockBehaviour");
    }
    blockBehaviour = BlockRef(view);
    view->Init(shared_from_this());
    if (view->BlockType() == eBlockType::enemy) {
        // Init sets this state for special enemies only; regular ones get it here. It precedes the
        // refresh of the immune enemies, which is skipped when no registry is up.
        view->SetEnemyState(eEnemyState::stand_by);
        if (ISpecialEnemyRegistry* registry = BoardServices::specialEnemies.Get())
            registry->UpdateImmuneEnemies();
    }
    return *view;
}

// Answers Health when the record is of another kind.
ePotionType PotionBlock::GetPotionType() const {
    auto info = GetBlockInfo();
    return info ? info->potionType : ePotionType::Health;
}

void PotionBlock::SetPotionType(ePotionType potionType) {
    auto info = GetBlockInfo();
    if (!info)
        return;
    const ePotionType old = info->potionType;
    // The record changes before a picture is looked for, so a type without a sprite name is still
    // stored and the old picture stays.
    info->potionType = potionType;
    Debug::LogFormat("포션 상태가 변경 되었습니다. {0} >> {1}", old, potionType);
    const char* sprite = nullptr;
    switch (potionType) {
    case ePotionType::Health:
        sprite = "potion";
        break;
    case ePotionType::Acidic:
        sprite = "acidic_potion";
        break;
    case ePotionType::Explosive:
        sprite = "explosive_potion";
        if (BlockBehaviour* view = GetBehaviour())
            view->RotateBlockRandomly();
        break;
    case ePotionType::Mana:
        sprite = "mana_potion";
        break;
    case ePotionType::Pumpkin:
        sprite = "pumpkin";
        break;
    default:
        break;
    }
    if (!sprite) {
        Debug::Log("sprite 이름을 찾을수 없습니다.");
        return;
    }
    Debug::Log(std::string("spriteName: ") + sprite);
    if (BlockBehaviour* view = GetBehaviour())
        view->SetSprite(sprite);
}

// Answers sword when the record is of another kind.
eWeaponType SwordBlock::GetWeaponType() const {
    auto info = GetBlockInfo();
    return info ? info->weaponType : eWeaponType::sword;
}

void SwordBlock::SetWeaponType(eWeaponType weaponType) {
    auto info = GetBlockInfo();
    if (!info)
        return;
    const eWeaponType old = info->weaponType;
    Debug::LogFormat("<color=yellow>{0}, {1}</color>", old, weaponType);
    info->weaponType = weaponType;
    Debug::LogFormat("검 상태가 변경 되었습니다. {0} >> {1}", old, weaponType);
    // Stays null for a weapon type without a case below: the record then holds the new type while
    // the view keeps its picture.
    const char* sprite = nullptr;
    switch (weaponType) {
    case eWeaponType::sword:
        sprite = "sword";
        break;
    case eWeaponType::arrow:
        sprite = "arrow";
        break;
    case eWeaponType::magic_sword:
        sprite = "magic_sword";
        break;
    default:
        break;
    }
    if (sprite)
        if (BlockBehaviour* view = GetBehaviour())
            view->SetSprite(sprite);
}

void SwordBlock::ChangeToMagicSword() {
    if (BlockBehaviour* view = GetBehaviour())
        view->SetSprite("magic_sword");
}

} // namespace morvane
