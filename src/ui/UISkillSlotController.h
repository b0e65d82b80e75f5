#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class TemplateFields;
}

namespace morvane {

class UISkillDescription;
class UISkillSlot;

// The skill bar: four slots that mirror the hero's skill slots (it is their listener while it
// is enabled), the mana potions' charge, and the slots' taps and long presses.
class UISkillSlotController : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);
    // The newest bar, or null.
    static UISkillSlotController* instance();

    std::array<platform::Handle<UISkillSlot>, 4> uiSkillSlots;
    // The slots' objects, whose parts are found when the bar wakes.
    std::array<platform::ObjectHandle, 4> uiSkillSlotGos;
    platform::Handle<UISkillDescription> uISkillDescription;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The display's set-up: the mana potions' charge and the slots' buttons.
    void Init();
    // A tap on a slot; refused (nothing happens, nothing shows) while input is not open for a
    // fresh move, before the skill is ready or while a Sealer stands.
    void OnClickSlot(int index, bool wasLongPress);

private:
    void OnReduceSkillCooldown(short type, int slotIndex);
    void ShowDescription(int index);
    void HideDescription();
};

} // namespace morvane
