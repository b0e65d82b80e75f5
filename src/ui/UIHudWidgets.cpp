/*
 * Small display components of the game screen. Each builder adds its component to the template's
 * object and binds the labels or images by field name; the other methods write through those
 * handles. The attack caption takes its text once, on waking, while the mover read-out and the
 * hold gauge refresh every frame. The gauge runs from press through update to release, carried by
 * two flags and an elapsed time.
 */
#include "ui/UIHudWidgets.h"

#include "board/Board.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/GameDebugHooks.h"
#include "game/PlayerManager.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "ui/UiBinding.h"

namespace morvane {

void UIDamage::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIDamage& d = target.addComponent<UIDamage>();
    d.txtDamage = BindComponent<platform::Label>(f, "txtDamage");
    d.txtCoin = BindComponent<platform::Label>(f, "txtCoin");
    d.txtShield = BindComponent<platform::Label>(f, "txtShield");
    d.txtPotion = BindComponent<platform::Label>(f, "txtPotion");
    d.txtDamageToAttacker = BindComponent<platform::Label>(f, "txtDamageToAttacker");
    d.txtLifeLeech = BindComponent<platform::Label>(f, "txtLifeLeech");
    d.txtFlameDamage = BindComponent<platform::Label>(f, "txtFlameDamage");
}

// Switches the label objects off and leaves their texts alone, so a label has to be made active
// again before a new text can be seen.
void UIDamage::HideAll() {
    for (const auto* label :
         {&txtDamage, &txtDamageToAttacker, &txtLifeLeech, &txtFlameDamage, &txtCoin, &txtShield, &txtPotion})
        label->with([](platform::Label& l) { l.object().setActive(false); });
}

void UISpecialAppear::Build(platform::Object& target, const platform::TemplateFields& f) {
    UISpecialAppear& icon = target.addComponent<UISpecialAppear>();
    icon.img = BindComponent<platform::Image>(f, "img");
}

void UISpecialAppear::Init(int specialId, const std::string& atlas, const std::string& spriteName) {
    id = specialId;
    img.with([&](platform::Image& image) { image.setSprite(atlas, spriteName); });
}

void UIMonsterAttackFor::Build(platform::Object& target, const platform::TemplateFields& f) {
    target.addComponent<UIMonsterAttackFor>().messageText = BindComponent<platform::Label>(f, "messageText");
}

void UIMonsterAttackFor::Awake() {
    messageText.with([](platform::Label& l) {
        l.setText(LocalizationManager::Instance().GetLocalizedText("ingame_enemies_attack_for"));
    });
}

void UIMoverCountDisplayer::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIMoverCountDisplayer& d = target.addComponent<UIMoverCountDisplayer>();
    d.moverCntText = BindComponent<platform::Label>(f, "moverCntText");
    d.ignoreInputText = BindComponent<platform::Label>(f, "ignoreInputText");
}

// Where the hooks are absent the whole object goes, not just this component, so anything else
// placed on it goes too.
void UIMoverCountDisplayer::Awake() {
    if (!GameDebugHooks::Available())
        object().destroy();
}

void UIMoverCountDisplayer::Update() {
    moverCntText.with([](platform::Label& l) { l.setText(std::to_string(Board::MoverCount())); });
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player manager the input reads as possible, since the lock needs both a manager
    // and its flag.
    const bool locked = player && player->IgnoreInput();
    ignoreInputText.with(
        [locked](platform::Label& l) { l.setText(locked ? "Input not possible" : "Input possible"); });
}

void UIAutoModeGauge::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIAutoModeGauge& g = target.addComponent<UIAutoModeGauge>();
    g.gaugeImage = BindComponent<platform::Image>(f, "gaugeImage");
    // The field's own default of 3 seconds is the fallback. The value divides the elapsed time in
    // Update, so it has to be above zero.
    g.maxPressDuration = f.getFloat("maxPressDuration", g.maxPressDuration);
}

// Restarts the hold from zero, even if one is already under way. The press point must be stored
// before the gauge is moved, because UpdateGaugePosition reads it from the field.
void UIAutoModeGauge::HandleMousePress(const platform::Vector3& screenPosition) {
    pressDuration = 0.0f;
    pressPosition = screenPosition;
    isAutoModeActive = true;
    isPressed = true;
    UpdateGaugePosition();
}

// A release with no press before it changes nothing.
void UIAutoModeGauge::HandleMouseRelease() {
    if (!isPressed)
        return;
    isPressed = false;
    isAutoModeActive = false;
    pressDuration = 0.0f;
    gaugeImage.with([](platform::Image& i) { i.setFillAmount(0.0f); });
}

// Interface objects stand in screen pixels, so the press's world point is the press itself.
void UIAutoModeGauge::UpdateGaugePosition() {
    gaugeImage.with([this](platform::Image& i) {
        i.object().transform().setPosition({pressPosition.x, pressPosition.y, 0.0f});
    });
}

void UIAutoModeGauge::Update() {
    if (!isAutoModeActive || !isPressed)
        return;
    pressDuration += platform::Time::deltaTime();
    // With the default of 3 seconds, a hold of 1.5 seconds gives a fill of 0.5. The elapsed time
    // is not capped, so the ratio passes 1 if the hold goes on.
    gaugeImage.with([this](platform::Image& i) { i.setFillAmount(pressDuration / maxPressDuration); });
    if (pressDuration >= maxPressDuration)
        AutoSelectLongestPath();
}

} // namespace morvane
