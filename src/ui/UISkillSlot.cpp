/*
 * Runs the skill bar's slots: a press button that sorts holds, taps and releases off the slot, and
 * the slot that charges its skill and draws the result. Init takes the skill and subscribes to the
 * turn and level-up events, whose handlers end in IncreaseCool. That method stores the capped
 * charge and redraws. The charge lives in the Skill object, not in the slot, so the drawing
 * methods ask the skill for it.
 */
#include "ui/UISkillSlot.h"

#include "board/Board.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/DataRows.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/TurnManager.h"
#include "game/PlayerManager.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiBinding.h"

namespace morvane {

// ---- the press button ---------------------------------------------------------------------

void UIButton::OnPointerDown(platform::PointerEventData&) {
    isPointerDown = true;
    wasLongPress = false;
    pointerDownTime = platform::Time::time();
}

void UIButton::Update() {
    if (!isPointerDown || platform::Time::time() - pointerDownTime < longPressDuration)
        return;
    // Dropping this flag limits the event to one a hold, while wasLongPress stays set so that the
    // release can still report it.
    isPointerDown = false;
    wasLongPress = true;
    onLongPress.invoke();
}

// A long press released over the slot raises the click too, with true, so a listener meant for
// taps must check the flag. An object without a RectTransform counts as released outside.
void UIButton::OnPointerUp(platform::PointerEventData& e) {
    isPointerDown = false;
    platform::RectTransform* rect = object().getComponent<platform::RectTransform>();
    if (rect && rect->containsScreenPoint(e.position, e.pressEventCamera))
        onClick.invoke(wasLongPress);
    else
        onOutofBounds.invoke();
}

// ---- the slot -----------------------------------------------------------------------------

void UISkillSlot::Build(platform::Object& target, const platform::TemplateFields& f) {
    UISkillSlot& slot = target.addComponent<UISkillSlot>();
    slot.front = BindComponent<platform::Image>(f, "front");
    slot.back = BindComponent<platform::Image>(f, "back");
    slot.txtTurn = BindComponent<platform::Label>(f, "txtTurn");
    slot.txtLevel = BindComponent<platform::Label>(f, "txtLevel");
    slot.readyGo = BindObject(f, "readyGo");
    slot.fx = BindObject(f, "fx");
    slot.fxSealer = BindObject(f, "fxSealer");
    slot.atlas = f.getString("atlas", slot.atlas);
    slot.index = f.getInt("index", 0);
    // The button sits on the slot's own object, so its release test measures the slot's rectangle.
    UIButton& button = target.addComponent<UIButton>();
    button.longPressDuration = f.getFloat("longPressDuration", button.longPressDuration);
}

// A null skill empties the slot's pointer and returns: the display stays as it was and no event is
// subscribed.
void UISkillSlot::Init(std::shared_ptr<Skill> assigned) {
    skill = std::move(assigned);
    if (!skill)
        return;
    skillType = eSkill(skill->Id());
    // The adjusted charge is stored before the text is drawn, because the text reads the stored
    // value.
    skill->SetCool(skill->GetCoolWithCooldownReduction());
    UpdateCooldownTextUI();
    txtLevel.with([&](platform::Label& l) {
        l.setText(platform::format("{0}/{1}", skill->Level(), skill->data->max_level));
    });
    object().setActive(true);
    for (const auto* image : {&front, &back})
        image->with([&](platform::Image& i) {
            i.setSprite(atlas, skill->data->sprite_name);
            i.setNativeSize();
        });
    front.with([](platform::Image& i) { i.setFillAmount(1.0f); });
    SetActive(readyGo, true);
    Events::Subscribe<eEventType::UPDATE_TURN_COUNT>(bind<&UISkillSlot::OnUpdateTurnCount>(this));
    Events::Subscribe<eEventType::LEVEL_UP_ACTIVE_SKILL>(bind<&UISkillSlot::OnLevelUpActiveSkill>(this));
}

void UISkillSlot::OnUpdateTurnCount(short, int) {
    // The ready test also writes the capped charge back, even when one of the later checks then
    // refuses the gain.
    if (!skill || IsReady())
        return;
    if (TurnManager::Instance().CurrentTurn() != eTurnType::Player)
        return;
    Board& board = Board::Instance();
    if (board.AnySpecialBlocksOnBoard(eEnemyType::Mage) || board.AnySpecialBlocksOnBoard(eEnemyType::Sealer))
        return;
    IncreaseCool(1);
}

// Skills are matched by id, not by object. When LevelUp answers false, the charge and the display
// stay as they are.
void UISkillSlot::OnLevelUpActiveSkill(short, Skill& levelled) {
    if (!skill || skill->Id() != levelled.Id())
        return;
    if (!skill->LevelUp())
        return;
    UpdateLevelUI();
    // Adding a whole cooldown fills the skill from any charge of zero or more: 2 plus 5 is cut to
    // 5. The cooldown is read after the level-up, so the new level's value applies.
    IncreaseCool(skill->GetCooldownWithCooldownReduction());
}

// The sum is limited only from above: with a cooldown of 6, a charge of 5 plus 3 is stored as 6.
void UISkillSlot::IncreaseCool(int amount) {
    if (!skill)
        return;
    const int cooldown = skill->GetCooldownWithCooldownReduction();
    int cool = skill->Cool() + amount;
    if (cool >= cooldown)
        cool = cooldown;
    skill->SetCool(cool);
    UpdateLevelUI();
    UpdateCooldownTextUI();
    UpdateReadyEffect();
}

bool UISkillSlot::IsReady() {
    if (!skill)
        return false;
    // The equality below relies on this write: if the cooldown in effect has dropped from 6 to 5,
    // a stored 6 first becomes 5 and then matches.
    skill->SetCool(skill->GetCoolWithCooldownReduction());
    return skill->Cool() == skill->GetCooldownWithCooldownReduction();
}

void UISkillSlot::UseSkill() {
    // Only the slot's index is passed on, so it must agree with the player's side on which slot is
    // meant.
    if (PlayerManager* player = PlayerManager::Instance())
        player->UseSlotSkill(index);
}

void UISkillSlot::UnAssignSkill() {
    object().setActive(false);
    SetActive(readyGo, false);
    skillType = eSkill(0);
    // The charge is cleared on the skill itself, so other holders of the same object see zero too.
    // It has to happen before the pointer is let go.
    if (skill)
        skill->SetCool(0);
    skill.reset();
}

// An empty slot shows no mark, even when it is told to be sealed.
void UISkillSlot::SetSealed(bool sealed) {
    SetActive(fxSealer, sealed && skill != nullptr);
}

void UISkillSlot::FillFront() {
    if (!skill)
        return;
    // The division needs floats, as integers would give 0 for any partial charge; 2 of 5 fills
    // 0.4. The cooldown has to be above zero.
    const float cooldown = float(skill->GetCooldownWithCooldownReduction());
    front.with([&](platform::Image& i) {
        i.setFillAmount(float(skill->GetCoolWithCooldownReduction()) / cooldown);
    });
}

void UISkillSlot::UpdateLevelUI() {
    if (!skill)
        return;
    txtLevel.with([&](platform::Label& l) {
        l.setText(platform::format("{0}/{1}", skill->Level(), skill->data->max_level));
    });
    FillFront();
    UpdateCooldownTextUI();
    UpdateReadyEffect();
}

// Shows the stored charge as it is, while the fill and the glow ask the skill for the adjusted
// one.
void UISkillSlot::UpdateCooldownTextUI() {
    if (skill)
        UpdateCooldownTextUI(skill->Cool(), skill->GetCooldownWithCooldownReduction());
}

void UISkillSlot::UpdateCooldownTextUI(int cool, int cooldown) {
    txtTurn.with([&](platform::Label& l) { l.setText(platform::format("{0}/{1}", cool, cooldown)); });
}

// Unlike IsReady this stores nothing, so it can be called for drawing alone. An empty slot loses
// its glow.
void UISkillSlot::UpdateReadyEffect() {
    SetActive(readyGo,
              skill && skill->GetCoolWithCooldownReduction() >= skill->GetCooldownWithCooldownReduction());
}

void UISkillSlot::UpdateSlotUI() {
    UpdateLevelUI();
}

// The board is asked every frame instead of on an event, and the call goes to the manager of the
// whole bar, so each updating slot repeats it.
void UISkillSlot::Update() {
    if (Board::Instance().AnySpecialBlocksOnBoard(eEnemyType::Sealer))
        SkillSlotManager::Instance().SealSkillSlot();
    else
        SkillSlotManager::Instance().UnSealSkillSlot();
}

} // namespace morvane
