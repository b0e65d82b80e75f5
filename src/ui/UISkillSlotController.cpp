/*
 * Feeds changes in the hero's skill slots into the four slots of the skill bar and turns button
 * events back into skill use. Awake finds the slot components on the objects that Build bound,
 * OnEnable takes over the callbacks of SkillSlotManager, and Init hooks up the buttons and the
 * cooldown event, so it has to run after Awake. Changes then arrive as a slot index or a skill id
 * and go to the matching UISkillSlot, while a click must pass the checks in OnClickSlot before the
 * skill is used.
 */
#include "ui/UISkillSlotController.h"

#include <string>

#include "board/Board.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "game/PlayerManager.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillSlotManager.h"
#include "ui/UISkillDescription.h"
#include "ui/UISkillSlot.h"
#include "ui/UiBinding.h"

namespace morvane {
namespace {
platform::Handle<UISkillSlotController> newest;
} // namespace

void UISkillSlotController::Build(platform::Object& target, const platform::TemplateFields& f) {
    UISkillSlotController& bar = target.addComponent<UISkillSlotController>();
    for (int i = 0; i < 4; ++i)
        bar.uiSkillSlotGos[size_t(i)] = BindObject(f, "slot" + std::to_string(i));
    bar.uISkillDescription = BindComponent<UISkillDescription>(f, "uISkillDescription");
}

UISkillSlotController* UISkillSlotController::instance() {
    return newest.get();
}

void UISkillSlotController::Awake() {
    // An object that was not bound leaves its slot handle empty, and the code below skips such a
    // slot.
    for (size_t i = 0; i < uiSkillSlots.size(); ++i)
        if (platform::Object* o = uiSkillSlotGos[i].get())
            uiSkillSlots[i] = o->component<UISkillSlot>();
    newest = handle<UISkillSlotController>();
}

void UISkillSlotController::OnEnable() {
    SkillSlotManager& slots = SkillSlotManager::Instance();
    platform::Handle<UISkillSlotController> self = handle<UISkillSlotController>();
    // Looks the slot up at call time through a handle, so a callback that outlives the bar gets
    // null, as does an index outside 0 to 3.
    auto slotAt = [self](int index) -> UISkillSlot* {
        UISkillSlotController* bar = self.get();
        return bar && index >= 0 && index < 4 ? bar->uiSkillSlots[size_t(index)].get() : nullptr;
    };
    slots.onAssign = [slotAt](int index, std::shared_ptr<Skill> skill) {
        if (UISkillSlot* slot = slotAt(index))
            slot->Init(std::move(skill));
    };
    slots.onUnAssign = [slotAt](int index) {
        if (UISkillSlot* slot = slotAt(index))
            slot->UnAssignSkill();
    };
    slots.onUpdateSlot = [slotAt](int id) {
        // The argument is a skill id and not a slot index, so all four slots are searched; there
        // is no early exit, and two slots with the same id would both refresh.
        for (int i = 0; i < 4; ++i)
            if (UISkillSlot* slot = slotAt(i); slot && slot->skill && slot->skill->Id() == id) {
                slot->IsReady(); // caps the charge to the cooldown in effect
                slot->UpdateSlotUI();
            }
    };
    slots.onSeal = [slotAt](bool sealed) {
        for (int i = 0; i < 4; ++i)
            if (UISkillSlot* slot = slotAt(i))
                slot->SetSealed(sealed);
    };
}

void UISkillSlotController::OnDisable() {
    // These lines clear the callbacks whichever bar set them, so when bars are swapped the old one
    // must be disabled before the new one is enabled.
    SkillSlotManager& slots = SkillSlotManager::Instance();
    slots.onAssign = nullptr;
    slots.onUnAssign = nullptr;
    slots.onUpdateSlot = nullptr;
    slots.onSeal = nullptr;
}

void UISkillSlotController::Init() {
    Events::Subscribe<eEventType::REDUCE_SKILL_COOLDOWN>(
        bind<&UISkillSlotController::OnReduceSkillCooldown>(this));
    platform::Handle<UISkillSlotController> self = handle<UISkillSlotController>();
    for (int i = 0; i < 4; ++i) {
        UISkillSlot* slot = uiSkillSlots[size_t(i)].get();
        UIButton* button = slot ? slot->object().getComponent<UIButton>() : nullptr;
        if (!button)
            continue;
        button->onLongPress.add(
            [self, i] { self.with([i](UISkillSlotController& bar) { bar.ShowDescription(i); }); });
        button->onOutofBounds.add(
            [self] { self.with([](UISkillSlotController& bar) { bar.HideDescription(); }); });
        button->onClick.add([self, i](bool wasLongPress) {
            self.with([&](UISkillSlotController& bar) { bar.OnClickSlot(i, wasLongPress); });
        });
    }
}

void UISkillSlotController::OnReduceSkillCooldown(short, int slotIndex) {
    if (slotIndex < 0 || slotIndex >= 4)
        return;
    uiSkillSlots[size_t(slotIndex)].with([](UISkillSlot& slot) { slot.IncreaseCool(1); });
}

void UISkillSlotController::OnClickSlot(int index, bool wasLongPress) {
    UISkillSlot* slot = index >= 0 && index < 4 ? uiSkillSlots[size_t(index)].get() : nullptr;
    PlayerManager* player = PlayerManager::Instance();
    if (!slot || !player || !player->IsInputOpen() || Board::MoverCount() > 0)
        return;
    // This click ends a long press: it closes the description and leaves the skill unspent.
    if (wasLongPress) {
        HideDescription();
        return;
    }
    if (!slot->IsReady())
        return;
    if (Board::Instance().AnySpecialBlocksOnBoard(eEnemyType::Sealer))
        return;
    slot->UseSkill();
}

void UISkillSlotController::ShowDescription(int index) {
    // The index is not range-checked here; it comes from the loop in Init, which runs from 0 to 3.
    UISkillSlot* slot = uiSkillSlots[size_t(index)].get();
    if (!slot || !slot->skill)
        return;
    uISkillDescription.with([&](UISkillDescription& panel) { panel.Show(*slot->skill, slot->skill->Id()); });
}

void UISkillSlotController::HideDescription() {
    uISkillDescription.with([](UISkillDescription& panel) { panel.Hide(); });
}

} // namespace morvane
