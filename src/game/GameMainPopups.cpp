/*
 * Opens the item shop, level-up and upgrade choices and applies the confirmed cells to the hero.
 * In auto play each opener also starts a coroutine that waits, selects, waits again and presses
 * OK. Each apply step changes the hero first, then closes the popup and reports it through
 * FinishClose, even when nothing valid was selected. Openers and apply steps do nothing without
 * the popups or a hero.
 */
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "game/ChoicePopups.h"
#include "game/GameLoopServices.h"
#include "game/GameMain.h"
#include "hero/Character.h"
#include "hero/items/IItem.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillRegistry.h"
#include "hero/skills/SkillSlotManager.h"
#include "hero/upgrades/Upgrade.h"
#include "hero/upgrades/UpgradeRegistry.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"

namespace morvane {
namespace {

// The automatic choices wait in real time: the open popup holds game time at 0.
constexpr float kAutoChoiceWait = 1.0f;

void refreshBottom() {
    if (IGameScreenHud* hud = GameLoopServices::Hud().Get())
        hud->UpdateBottomUI();
}

} // namespace

void GameMain::OpenItemShop() {
    ChoicePopups* popups = choicePopups.get();
    if (!popups || !character)
        return;
    popups->uiItemShop.Open(*character);
    if (GameManager::Instance().isAuto)
        StartRoutine(CoAutoSelectItem());
}

void GameMain::OpenLevelup() {
    ChoicePopups* popups = choicePopups.get();
    if (!popups || !character)
        return;
    popups->uiLevelUp.Open(*character);
    if (GameManager::Instance().isAuto)
        StartRoutine(CoAutoSelectSkills());
}

void GameMain::OpenUpgrade() {
    ChoicePopups* popups = choicePopups.get();
    if (!popups || !character)
        return;
    // Unlike the other two openers, this one stops game time and locks input itself, both before
    // the popup opens.
    platform::Runtime::Instance().setTimeScale(0.0f);
    SetIgnoreInput(true);
    popups->uiUpgrade.Open(*character);
    refreshBottom();
    if (GameManager::Instance().isAuto)
        StartRoutine(CoAutoSelectUpgrade());
}

void GameMain::ApplyItemShopChoice() {
    ChoicePopups* popups = choicePopups.get();
    if (!popups || !character)
        return;
    ItemShopChoice& shop = popups->uiItemShop;
    std::shared_ptr<IItem> newItem = shop.selectedItem;
    // Without a selected item the hero keeps the present equipment and the shop still closes.
    if (newItem) {
        // The slot of the new item's type is emptied first, so the new item takes the place of the
        // old one.
        character->UnEquip(newItem->GetItemType());
        character->Equip(newItem, true);
    }
    shop.Close();
    popups->FinishClose(ePopupType::ITEM_SHOP);
}

void GameMain::ApplyUpgradeChoice() {
    ChoicePopups* popups = choicePopups.get();
    if (!popups || !character)
        return;
    UpgradeChoice& choice = popups->uiUpgrade;
    // A selection outside the offered cells applies nothing: with 3 cells, 0 to 2 pass, while -1
    // and 3 go straight to closing.
    if (choice.selectedCellView >= 0 && choice.selectedCellView < int(choice.arrCellViews.size())) {
        const UpgradeChoice::Offer& offer = choice.arrCellViews[size_t(choice.selectedCellView)];
        const eItemType itemType = offer.item->GetItemType();
        const int id = offer.upgradeData->id;
        // The upgrade goes to the item worn now in the offer's item type, found by that item's own
        // id. If nothing of that type is worn, the choice has no effect.
        if (std::shared_ptr<IItem> equipped = character->GetEquipment(itemType))
            character->Upgrade(equipped->ItemInfo()->id, UpgradeRegistry::CreateUpgrade(itemType, id));
    }
    refreshBottom();
    choice.Close();
    // A skill that opened the choice hears of it on CLOSED_UPGRADE (OnUpgradeClosedForSkill).
    popups->FinishClose(ePopupType::UPGRADE);
}

void GameMain::ApplyLevelUpChoice() {
    ChoicePopups* popups = choicePopups.get();
    if (!popups || !character)
        return;
    LevelUpChoice& levelUp = popups->uiLevelUp;
    // The callback handed to AssignSkill captures this shared pointer, so the hero lives at least
    // as long as the callback.
    std::shared_ptr<Character> hero = character;
    // Cells are applied one by one. An index out of range is skipped without stopping the others.
    for (int cell : levelUp.selectedCellViews) {
        if (cell < 0 || cell >= int(levelUp.arrCellViews.size()))
            continue;
        const SkillData& row = *levelUp.arrCellViews[size_t(cell)];
        // A skill the hero already holds gains a level instead of being added twice. An id for
        // which no skill can be created is passed over.
        if (row.type == int(eSkillType::passive)) {
            if (std::shared_ptr<Skill> held = hero->GetPassiveSkill(row.id))
                held->LevelUp();
            else if (std::shared_ptr<Skill> skill = SkillRegistry::CreateSkill(row.id))
                hero->AddPassiveSkill(skill);
        } else if (row.type == int(eSkillType::active)) {
            if (std::shared_ptr<Skill> held = hero->GetActiveSkill(row.id)) {
                held->LevelUp();
                // Redrawn after LevelUp, so the slot is updated from the new level.
                SkillSlotManager::Instance().UpdateUISlot(row.id);
            } else if (std::shared_ptr<Skill> skill = SkillRegistry::CreateSkill(row.id)) {
                // A full bar places nothing, and the hero does not take the skill.
                SkillSlotManager::Instance().AssignSkill(skill,
                                                         [hero, skill](int) { hero->AddActiveSkill(skill); });
            }
        }
    }
    levelUp.Close();
    popups->FinishClose(ePopupType::LEVEL_UP);
}

// The automatic choices confirm through the popup's own OK handler, so a tap on OK during the
// wait and the automatic confirmation cannot both apply a choice.
platform::Co GameMain::CoAutoSelectItem() {
    co_await platform::realSeconds(kAutoChoiceWait);
    ChoicePopups* popups = choicePopups.get();
    if (!popups || !popups->uiItemShop.IsOpen())
        co_return;
    // The upper bound of Range is exclusive, so 3 cells give an index from 0 to 2.
    popups->uiItemShop.SelectCellView(
        platform::Random::Range(0, int(popups->uiItemShop.arrCellViews.size())));
    co_await platform::realSeconds(kAutoChoiceWait);
    // Fetched again, because the popups may have gone during the wait and the earlier pointer
    // would then dangle.
    popups = choicePopups.get();
    if (popups)
        popups->uiItemShop.OnOkClicked();
}

platform::Co GameMain::CoAutoSelectSkills() {
    co_await platform::realSeconds(kAutoChoiceWait);
    ChoicePopups* popups = choicePopups.get();
    if (!popups || !popups->uiLevelUp.IsOpen())
        co_return;
    // This reference is used only up to the next wait; after it the popups are looked up afresh.
    LevelUpChoice& levelUp = popups->uiLevelUp;
    // Only offered cells: hidden cells hold nothing to learn.
    const int offered = int(levelUp.arrCellViews.size());
    if (offered > 0) {
        const int first = platform::Random::Range(0, offered);
        levelUp.CellViewButtonClicked(first);
        if (offered > 1) {
            // Draws again until the second cell differs from the first. With 3 cells and first at
            // 1, a draw of 1 is repeated and 0 or 2 is kept. With a single cell the loop could
            // never end, hence the test for more than one.
            int second = first;
            while (second == first)
                second = platform::Random::Range(0, offered);
            levelUp.CellViewButtonClicked(second);
        }
    }
    co_await platform::realSeconds(kAutoChoiceWait);
    popups = choicePopups.get();
    if (popups)
        popups->uiLevelUp.OnOkClicked();
}

platform::Co GameMain::CoAutoSelectUpgrade() {
    co_await platform::realSeconds(kAutoChoiceWait);
    ChoicePopups* popups = choicePopups.get();
    // The popup may have been closed during the wait; then nothing is selected or confirmed.
    if (!popups || !popups->uiUpgrade.IsOpen())
        co_return;
    popups->uiUpgrade.SelectCellView(platform::Random::Range(0, int(popups->uiUpgrade.arrCellViews.size())));
    co_await platform::realSeconds(kAutoChoiceWait);
    popups = choicePopups.get();
    if (popups)
        popups->uiUpgrade.OnOkClicked();
}

} // namespace morvane
