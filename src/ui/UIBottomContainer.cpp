/*
 * Explains four values of the bottom bar in a tooltip while they are pressed, and lets developer
 * tools push the bar's own numbers into the hero. Build binds the template's parts, Awake turns
 * the button objects into button components, and OnEnable and OnDisable attach and detach the
 * listeners as a pair. Each tool setter follows one path: get the hero through heroForTool, cap
 * the number, write it to the hero, then redraw gauge and text.
 */
#include "ui/UIBottomContainer.h"

#include <memory>

#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/GameDebugHooks.h"
#include "hero/Character.h"
#include "platform/Text.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIBubblePicker.h"
#include "ui/UIGame.h"
#include "ui/UILongPressButton.h"
#include "ui/UiBinding.h"

namespace morvane {
namespace {

// The hero when a developer tool may act now; the run is marked.
std::shared_ptr<Character> heroForTool() {
    // Tested before anything else, so a refused call neither looks for the hero nor marks the run.
    // The run is marked only when there is a hero to change. The shared pointer keeps that hero
    // alive until the setter is done.
    if (!GameDebugHooks::Available())
        return nullptr;
    std::shared_ptr<Character> hero = Character::Current();
    if (hero)
        GameDebugHooks::MarkRun();
    return hero;
}

// fillAmount is a share of the whole, from 0 for empty to 1 for full. Gauge and label are handled
// apart, so one still updates if the other is missing.
void show(const platform::Handle<platform::Image>& gauge, const platform::Handle<platform::Label>& label,
          float fillAmount, const std::string& text) {
    gauge.with([fillAmount](platform::Image& i) { i.setFillAmount(fillAmount); });
    label.with([&](platform::Label& l) { l.setText(text); });
}

// Never the goal itself: reaching it would open its popup from a tool.
int belowGoal(int value, int goal) {
    // With a goal of 100, a value of 98 stays 98, while 100 and 250 both become 99. There is no
    // lower limit.
    return value >= goal - 1 ? goal - 1 : value;
}

} // namespace

void UIBottomContainer::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIBottomContainer& bar = target.addComponent<UIBottomContainer>();
    bar.healthGauge = BindComponent<platform::Image>(f, "healthGauge");
    bar.healthText = BindComponent<platform::Label>(f, "healthText");
    bar.goldPointGauge = BindComponent<platform::Image>(f, "goldPointGauge");
    bar.goldPointText = BindComponent<platform::Label>(f, "goldPointText");
    bar.upgradePointGauge = BindComponent<platform::Image>(f, "upgradePointGauge");
    bar.upgradePointText = BindComponent<platform::Label>(f, "upgradePointText");
    bar.expPointGauge = BindComponent<platform::Image>(f, "expPointGauge");
    bar.expPointText = BindComponent<platform::Label>(f, "expPointText");
    // The order here must match the fields array in Awake: base damage, weapon damage, armor,
    // upgrade point. A swap would attach an explanation to the wrong button.
    bar.buttonGos[0] = BindObject(f, "longPressButtonBaseDamage");
    bar.buttonGos[1] = BindObject(f, "longPressButtonWeaponDamage");
    bar.buttonGos[2] = BindObject(f, "longPressButtonArmor");
    bar.buttonGos[3] = BindObject(f, "longPressButtonUpgradePoint");
    bar.baseDamagePoint = BindObject(f, "baseDamagePoint");
    bar.weaponDamagePoint = BindObject(f, "weaponDamagePoint");
    bar.armorPoint = BindObject(f, "armorPoint");
    bar.upgradePointPoint = BindObject(f, "upgradePointPoint");
}

void UIBottomContainer::Awake() {
    // Pointers to the members, so the loop fills the real fields. A button object that is missing
    // leaves its handle empty, and OnEnable skips that row.
    platform::Handle<UILongPressButtonValue>* fields[4] = {
        &longPressButtonBaseDamage, &longPressButtonWeaponDamage, &longPressButtonArmor,
        &longPressButtonUpgradePoint};
    for (int i = 0; i < 4; ++i)
        if (platform::Object* o = buttonGos[i].get())
            *fields[i] = o->component<UILongPressButtonValue>();
}

void UIBottomContainer::OnEnable() {
    struct Row {
        const platform::Handle<UILongPressButtonValue>* button;
        const platform::ObjectHandle* anchor;
        const char* key;
        bool fit;
    };
    const Row rows[4] = {
        {&longPressButtonBaseDamage, &baseDamagePoint, "tutorial_first_desc_base_damage", true},
        {&longPressButtonWeaponDamage, &weaponDamagePoint, "tutorial_first_desc_weapon_damage", true},
        {&longPressButtonArmor, &armorPoint, "tutorial_first_repair_armor", true},
        // The upgrade points' explanation keeps the first layout.
        {&longPressButtonUpgradePoint, &upgradePointPoint, "tutorial_first_get_upgrade_point", false},
    };
    platform::Handle<UIBottomContainer> self = handle<UIBottomContainer>();
    for (int i = 0; i < 4; ++i) {
        Listening& l = listening[i];
        // The handle is kept next to the ids so that OnDisable removes the listeners from the very
        // button they were added to.
        l.button = *rows[i].button;
        UILongPressButtonValue* button = l.button.get();
        if (!button)
            continue;
        // Copied out of the row because rows is gone when the press arrives. The anchor pointer
        // refers to a member of this bar and is followed only inside self.with, so only while the
        // bar exists.
        const platform::ObjectHandle* anchor = rows[i].anchor;
        const std::string key = rows[i].key;
        const bool fit = rows[i].fit;
        l.longPressId = button->onLongPressCustom.add([self, anchor, key, fit] {
            self.with([&](UIBottomContainer& bar) { bar.ShowExplanation(*anchor, key, fit); });
        });
        // The flag passed on release is ignored: any release hides the bubble.
        l.releaseId = button->onReleaseCustom.add(
            [self](bool) { self.with([](UIBottomContainer& bar) { bar.HideExplanation(); }); });
    }
}

void UIBottomContainer::OnDisable() {
    for (Listening& l : listening) {
        l.button.with([&](UILongPressButtonValue& button) {
            button.onLongPressCustom.remove(l.longPressId);
            button.onReleaseCustom.remove(l.releaseId);
        });
        // Cleared so that the next OnEnable starts from empty entries and a repeated OnDisable
        // finds nothing to remove.
        l = {};
    }
}

namespace {
// Walks from GameManager to the display, its UIGame and the bubble on each call; a gap at any step
// gives null and the tooltip is skipped.
UIBubblePicker* tooltipBubble() {
    platform::Object* display = GameManager::Instance().uiGame.get();
    UIGame* game = display ? display->getComponent<UIGame>() : nullptr;
    return game ? game->uiBubblePicker.get() : nullptr;
}
} // namespace

void UIBottomContainer::ShowExplanation(const platform::ObjectHandle& anchor, const std::string& key,
                                        bool fit) {
    UIBubblePicker* bubble = tooltipBubble();
    const platform::Object* at = anchor.get();
    const platform::Camera* camera = platform::Camera::main();
    if (!bubble || !at || !camera)
        return;
    // The bubble takes a world position: the anchor's screen point seen through the main camera.
    const auto* rect = at->getComponent<platform::RectTransform>();
    // A UI anchor counts by the centre of its rectangle, wherever its pivot lies. An object
    // without a rectangle has its position taken as the screen point.
    const platform::Vector3 screen = rect ? ScreenCentreOf(*rect) : at->transform().position();
    bubble->Show(camera->screenToWorldPoint(screen), UIBubblePicker::eMoveType::Up,
                 UIBubblePicker::eTextSort::Left, LocalizationManager::Instance().GetLocalizedText(key),
                 nullptr);
    // Has to come after Show, which sizes the background on the text shown before; Fit measures
    // again with the new text.
    if (fit)
        bubble->Fit();
}

void UIBottomContainer::HideExplanation() {
    if (UIBubblePicker* bubble = tooltipBubble())
        bubble->Hide();
}

bool UIBottomContainer::UpdateGoldPoint() {
    std::shared_ptr<Character> hero = heroForTool();
    if (!hero)
        return false;
    const int goal = hero->GoldGoal();
    // The capped number is stored back in the bar. With a goal of 100, a goldPoint of 150 becomes
    // 99, the gauge fills to 0.99 and the text reads "99/100".
    goldPoint = belowGoal(goldPoint, goal);
    // Gold goes through the hero's setter, while upgrade and experience points below are written
    // straight into characterInfo.
    hero->SetGoldPoint(float(goldPoint));
    show(goldPointGauge, goldPointText, float(goldPoint) / float(goal),
         platform::format("{0:F0}/{1}", float(goldPoint), goal));
    return true;
}

bool UIBottomContainer::UpdateUpgradePoint() {
    std::shared_ptr<Character> hero = heroForTool();
    if (!hero)
        return false;
    const int goal = hero->UpgradeGoal();
    upgradePoint = belowGoal(upgradePoint, goal);
    hero->characterInfo->upgradePoint = float(upgradePoint);
    show(upgradePointGauge, upgradePointText, float(upgradePoint) / float(goal),
         platform::format("{0}/{1}", float(upgradePoint), goal));
    return true;
}

bool UIBottomContainer::UpdateExpPoint() {
    std::shared_ptr<Character> hero = heroForTool();
    if (!hero)
        return false;
    const int goal = hero->ExpGoal();
    // With a goal of 20, an expPoint of 20 becomes 19, so the gauge stands at 0.95.
    expPoint = belowGoal(expPoint, goal);
    hero->characterInfo->expPoint = float(expPoint);
    show(expPointGauge, expPointText, float(expPoint) / float(goal),
         platform::format("{0}/{1}", float(expPoint), goal));
    return true;
}

bool UIBottomContainer::UpdateHealth() {
    std::shared_ptr<Character> hero = heroForTool();
    if (!hero)
        return false;
    const int maxHealth = hero->GetMaxHealth();
    // Unlike the goals, the maximum itself is allowed: with a maximum of 40, a health of 50
    // becomes 40 and the gauge is full.
    if (health >= maxHealth)
        health = maxHealth;
    hero->SetHealth(health);
    show(healthGauge, healthText, float(health) / float(maxHealth),
         platform::format("{0}/{1}", health, maxHealth));
    return true;
}

} // namespace morvane
