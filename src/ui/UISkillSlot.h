#pragma once
#include <memory>
#include <string>

#include "foundation/core/EnumTypes.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Listeners.h"

namespace morvane::platform {
class Image;
class Label;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

class Skill;

// A skill slot's press button: a hold of `longPressDuration` seconds of game time raises the
// long press once; the release raises the click (with whether the press was a long one) over
// the slot, or the out-of-bounds event elsewhere.
class UIButton : public platform::Component,
                 public platform::IPointerDownHandler,
                 public platform::IPointerUpHandler {
public:
    float longPressDuration = 1.0f;
    bool isPointerDown = false;
    double pointerDownTime = 0.0;
    bool wasLongPress = false;
    platform::Listeners<bool> onClick;
    platform::Listeners<> onLongPress;
    platform::Listeners<> onOutofBounds;

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void Update() override;
};

// One slot of the skill bar: its skill's icon, level and charge, the ready glow and the seal
// mark. The charge rules live here: one a player move, one a mana potion, full on a level-up,
// none while a Mage or a Sealer stands.
class UISkillSlot : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Image> front, back;
    platform::Handle<platform::Label> txtTurn, txtLevel;
    platform::ObjectHandle readyGo, fx, fxSealer;
    std::string atlas = "skill";
    std::shared_ptr<Skill> skill;
    eSkill skillType = eSkill(0);
    int index = 0;

    void Init(std::shared_ptr<Skill> assigned);
    void IncreaseCool(int amount);
    // The tap's use: through the player's side, as full-auto play uses it.
    void UseSkill();
    // Caps the stored charge to the cooldown in effect; ready when it reaches it.
    bool IsReady();
    void UnAssignSkill();
    void SetSealed(bool sealed);

    void UpdateLevelUI();
    void UpdateCooldownTextUI();
    void UpdateCooldownTextUI(int cool, int cooldown);
    void UpdateReadyEffect();
    void UpdateSlotUI();

    // Seals the bar while a Sealer stands, unseals it otherwise.
    void Update() override;

private:
    void OnUpdateTurnCount(short type, int turn);
    void OnLevelUpActiveSkill(short type, Skill& levelled);
    void FillFront();
};

} // namespace morvane
