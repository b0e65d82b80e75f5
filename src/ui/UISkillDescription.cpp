/*
 * Fills and opens a skill's panel from its data row, the localized texts keyed by its id and the
 * hero's cooldown reduction, then closes it after a delay. Show and Hide share one timer handle
 * and both stop it, so at most one pending close belongs to the panel.
 */
#include "ui/UISkillDescription.h"

#include "foundation/core/Debug.h"
#include "foundation/data/DataManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "hero/Character.h"
#include "hero/skills/Skill.h"
#include "platform/Text.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "ui/UiBinding.h"

namespace morvane {

void UISkillDescription::Build(platform::Object& target, const platform::TemplateFields& f) {
    UISkillDescription& d = target.addComponent<UISkillDescription>();
    d.skillNameText = BindComponent<platform::Label>(f, "skillNameText");
    d.txtDesc = BindComponent<platform::Label>(f, "txtDesc");
    d.txtCooldown = BindComponent<platform::Label>(f, "txtCooldown");
    d.mainGo = BindObject(f, "mainGo");
    d.img = BindComponent<platform::Image>(f, "img");
}

void UISkillDescription::Show(const Skill& skill, int id, const std::string&, const std::string&) {
    // An id without a row returns before anything is touched, so a panel already open keeps its
    // texts and its running timer.
    std::shared_ptr<const SkillData> row = DataManager::Instance().dicSkillDatas.TryGet(id);
    if (!row)
        return;
    LocalizationManager& texts = LocalizationManager::Instance();
    img.with([&](platform::Image& i) { i.setSprite("skill", row->sprite_name); });
    skillNameText.with([&](platform::Label& l) {
        l.setText(platform::format("{0} ({1}/{2})",
                                   texts.GetLocalizedText(platform::format("skill_id_{0}", id)),
                                   skill.Level(), row->max_level));
    });
    txtDesc.with([&](platform::Label& l) {
        l.setText(texts.GetLocalizedText(platform::format("skill_desc_{0}", id)));
    });
    std::shared_ptr<Character> hero = Character::Current();
    const int reduction = hero ? hero->GetReduceCooldown() : 0;
    const std::string caption = texts.GetLocalizedText("ingame_cooldown");
    txtCooldown.with([&](platform::Label& l) {
        // With Cooldown() at 5, a reduced value of 4 and a maximum of 8, the numbers read 5/8
        // without a reduction and 5(4)/8 with one, the 4 in green. No hero counts as no reduction.
        if (reduction <= 0)
            l.setText(platform::format("{0}: {1}/{2}", caption, skill.Cooldown(), row->max_cooldown));
        else
            l.setText(platform::format("{0}: {1}(<color=#08F708>{2}</color>)/{3}", caption, skill.Cooldown(),
                                       skill.GetCooldownWithCooldownReduction(), row->max_cooldown));
    });
    SetActive(mainGo, true);
    Debug::Log("UISkillDescription.Show");
    // The earlier timer must end first: for a panel shown at 0 and again at 3 seconds, it would
    // close the second showing at 5 instead of 8.
    hideTimer.stop();
    hideTimer = StartRoutine(CoHideLater());
}

platform::Co UISkillDescription::CoHideLater() {
    co_await platform::realSeconds(kShownSeconds);
    Hide();
}

// The timer's routine ends here as well, and then the stop applies to the very routine that is
// making the call.
void UISkillDescription::Hide() {
    hideTimer.stop();
    txtDesc.with([](platform::Label& l) { l.setText(""); });
    SetActive(mainGo, false);
}

// A panel object that no longer exists counts as not shown.
bool UISkillDescription::IsShown() const {
    const platform::Object* panel = mainGo.get();
    return panel && panel->activeSelf();
}

} // namespace morvane
