/*
 * Applies stat changes and hits to the enemy behind a board block and brings the block's texts up
 * to date. The functions fetch the model through Enemy, let it do the arithmetic, and then show
 * the outcome. For a hit, ExpectedHitDamage shows the preview, and either
 * TakeDamageUseExpectedDamage commits it or ClearExpectedHitDamage puts the real numbers back.
 */
#include "enemies/EnemyBlockView.h"

#include <algorithm>
#include <string>

#include "board/BlockBehaviour.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyServices.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "platform/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane {
namespace {
void showNumber(const platform::Handle<platform::TextMesh>& text, int value) {
    if (platform::TextMesh* t = text.get())
        t->setText(std::to_string(value));
}
} // namespace

// Gives null when the block carries no EnemyBlock, which the callers treat as nothing to do.
EnemyBlock* EnemyBlockView::Enemy(BlockBehaviour& view) {
    return dynamic_cast<EnemyBlock*>(view.GetEnemyBlock());
}

void EnemyBlockView::ExpectedHitDamage(BlockBehaviour& view, int damage) {
    EnemyBlock* enemy = Enemy(view);
    if (!enemy)
        return;
    // From here the texts show expected values while the record still holds the old ones, until
    // the hit is committed or cleared.
    enemy->ExpectedHitDamage(damage);
    showNumber(view.txtArmor, enemy->expectedArmor);
    showNumber(view.txtHp, enemy->expectedHp);
    view.xMarkGo.with([&](platform::Object& mark) { mark.setActive(enemy->expectedHp <= 0); });
}

void EnemyBlockView::ClearExpectedHitDamage(BlockBehaviour& view) {
    EnemyBlock* enemy = Enemy(view);
    if (!enemy)
        return;
    enemy->ClearExpectedHitDamage();
    showNumber(view.txtArmor, enemy->expectedArmor);
    showNumber(view.txtHp, enemy->expectedHp);
    view.xMarkGo.with([](platform::Object& mark) { mark.setActive(false); });
}

void EnemyBlockView::TakeDamageUseExpectedDamage(BlockBehaviour& view) {
    EnemyBlock* enemy = Enemy(view);
    if (!enemy)
        return;
    enemy->TakeDamageUseExpectedDamage();
    // The preview has already put expectedArmor on screen and the commit stores that same value,
    // so only health is written again.
    showNumber(view.txtHp, enemy->GetHealth());
}

void EnemyBlockView::SetEnemyState(BlockBehaviour& view, eEnemyState value) {
    EnemyBlock* enemy = Enemy(view);
    if (!enemy)
        return;
    view.SetEnemyState(value);
    // The manager is called after the state change, and only for a regular enemy that has just
    // become ready and is not a MimicGrove clone.
    if (enemy->GetEnemyType() == eEnemyType::Regular && value == eEnemyState::ready_for_attack &&
        !enemy->BlockInfo()->isMimicGroveClone)
        SpecialEnemyManager::Instance().UpdateImmuneEnemies();
}

void EnemyBlockView::SetArmorAndMaximum(BlockBehaviour& view, int armor) {
    if (EnemyBlock* enemy = Enemy(view)) {
        // Written straight to the record so that armour and maximum move together; expectedArmor
        // takes the new value at the next preview or clear.
        enemy->BlockInfo()->armor = armor;
        enemy->BlockInfo()->maxArmor = armor;
        showNumber(view.txtArmor, armor);
    }
}

void EnemyBlockView::SetArmor(BlockBehaviour& view, int armor) {
    if (EnemyBlock* enemy = Enemy(view)) {
        enemy->SetArmor(armor);
        showNumber(view.txtArmor, armor);
    }
}

void EnemyBlockView::SetHealth(BlockBehaviour& view, int hp) {
    if (EnemyBlock* enemy = Enemy(view)) {
        enemy->SetHealth(hp);
        // Read back from the model instead of showing hp, because SetHealth stores anything below
        // 0 as 0.
        showNumber(view.txtHp, enemy->GetHealth());
    }
}

void EnemyBlockView::SetDamage(BlockBehaviour& view, int damage) {
    if (EnemyBlock* enemy = Enemy(view)) {
        enemy->SetDamage(damage);
        showNumber(view.txtDamage, damage);
    }
}

void EnemyBlockView::IncreaseHealth(BlockBehaviour& view, int addHealth) {
    if (EnemyBlock* enemy = Enemy(view)) {
        enemy->IncreaseHealth(addHealth);
        showNumber(view.txtHp, enemy->GetHealth());
    }
}

void EnemyBlockView::IncreaseDamage(BlockBehaviour& view, int addDamage) {
    if (EnemyBlock* enemy = Enemy(view)) {
        enemy->IncreaseDamage(addDamage);
        showNumber(view.txtDamage, enemy->BlockInfo()->damage);
    }
}

void EnemyBlockView::TakeDamage(BlockBehaviour& view, int damage) {
    if (EnemyBlock* enemy = Enemy(view)) {
        enemy->TakeDamage(damage);
        showNumber(view.txtHp, enemy->GetHealth());
    }
}

void EnemyBlockView::DecreaseDamage(BlockBehaviour& view, int blunt) {
    if (EnemyBlock* enemy = Enemy(view)) {
        // Blunting stops at 1: damage 3 with blunt 5 would be -2 and becomes 1.
        enemy->SetDamage(std::max(enemy->BlockInfo()->damage - blunt, 1));
        showNumber(view.txtDamage, enemy->BlockInfo()->damage);
    }
}

void EnemyBlockView::TakeDamageReflection(BlockBehaviour& view, int spikeDamage) {
    if (EnemyBlock* enemy = Enemy(view)) {
        // Goes past the armour, unlike TakeDamage: health 4 with spike damage 6 asks for -2, which
        // SetHealth stores as 0 and answers with the enemy's death.
        enemy->SetHealth(enemy->GetHealth() - spikeDamage);
        view.UpdateStats();
    }
}

void EnemyBlockView::DecreaseHealthBySpike(BlockBehaviour& view, int spikeDamage) {
    // Tested here as well as in TakeDamageReflection, so that no spike text is sent for a block
    // without an enemy. The event carries the full spike damage, even when less health was left.
    if (!Enemy(view))
        return;
    TakeDamageReflection(view, spikeDamage);
    CreateUITextSpikeEventParam param(static_cast<short>(eEventType::CREATE_UI_TEXT_SPIKE), &view,
                                      spikeDamage);
    Events::Send<eEventType::CREATE_UI_TEXT_SPIKE>(param);
}

// False without a hero or without a table row for the hero's race, so the factory then keeps its
// first choice.
bool EnemyBlockView::IsMortalEnemy(int id) {
    IEnemyHero* hero = EnemyServices::Hero();
    if (!hero)
        return false;
    auto race = DataManager::Instance().raceDatas.TryGet(static_cast<int>(hero->GetRaceType()));
    return race && race->mortal_enemy_id == id;
}

} // namespace morvane
