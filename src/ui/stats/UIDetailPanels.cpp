/*
 * Fills, places and hides the class, race, scroll and special enemy panels, whose texts come from
 * localisation keys made out of numeric ids. Each Build adds the component, binds its widgets and
 * leaves the panel hidden until Open or Show. The class and race panels read the hero's record
 * afresh at each opening, the scroll panel takes the skill it is given, and the enemy tooltip asks
 * the current character for its race. The text functions touch no widgets, so they can be called
 * without a panel.
 */
#include "ui/stats/UIDetailPanels.h"

#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "foundation/screen/PositionUtility.h"
#include "hero/Character.h"
#include "hero/skills/Skill.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/UiBinding.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {
namespace {

// Plain ints, because the panels and text functions compare them with ids that are ints
// themselves.
constexpr int kHuman = int(eRaceType::Human);
constexpr int kAdventurer = int(eClassType::Adventurer);
constexpr int kPumpkinKing = int(eEnemyType::PumpkinKing);
constexpr int kDarkSanta = int(eEnemyType::DarkSanta);

// Shows the panel and its close button, or hides both.
void showPanel(const platform::ObjectHandle& mainGo, const platform::Handle<platform::Button>& close,
               bool on) {
    SetActive(mainGo, on);
    SetShown(close, on);
}

// Moves the component's own object, not mainGo, so the position holds whether the panel is shown
// or hidden. An object without a RectTransform stays where it is.
void placeAt(platform::Component& panel, const platform::Vector2& at) {
    if (platform::RectTransform* rect = panel.object().getComponent<platform::RectTransform>())
        rect->setAnchoredPosition(at);
}

// The click handler holds a handle to the object, not the panel, so a click after the object is
// gone does nothing. closeIt is a plain function pointer, so the lambdas passed in can't capture
// and must find their component on the object again.
void bindClose(platform::Component& panel, const platform::Handle<platform::Button>& close,
               void (*closeIt)(platform::Object&)) {
    if (platform::Button* b = close.get())
        b->onClick().add([self = panel.object().handle(), closeIt] { self.with(closeIt); });
}

// Null both when there is no hero record and when the record has no class, so one test covers the
// two cases for callers.
std::shared_ptr<ClassInfo> heroClass() {
    std::shared_ptr<CharacterInfo> hero = GameManager::Instance().GetHeroRecord();
    return hero ? hero->classInfo : nullptr;
}

} // namespace

// The adventurer gets one fixed text and its flasks are not read. Other classes get a line per
// perk and flaw in slot order, the perk first, with -1 meaning none. Slots with perk 3 and flaw
// -1, then perk 5 and flaw 8, give the lines of flask_desc_3, flask_desc_5 and flask_desc_8. No
// usable slot gives an empty text.
std::string ClassDetailText(int classType, const ClassInfo& classInfo) {
    if (classType == kAdventurer)
        return Localized("edit_flask_select_desc_init");
    std::string text;
    for (const auto& slot : classInfo.flaskInfos) {
        if (!slot)
            continue;
        if (slot->perkId != -1)
            text += Localized(platform::format("flask_desc_{0}", slot->perkId)) + "\n";
        if (slot->flawId != -1)
            text += Localized(platform::format("flask_desc_{0}", slot->flawId)) + "\n";
    }
    return text;
}

std::string RaceDetailText(int raceType) {
    auto race = DataManager::Instance().TryGetRaceData(raceType);
    // Humans show "None" even if their row names an enemy, and so does a race without a row; the
    // test on race also keeps the null row from being read.
    const std::string enemy =
        raceType == kHuman || !race ? Localized("None") : SpecialEnemyName(race->mortal_enemy_id);
    std::string text = Localized(platform::format("racial_bonus_desc_{0}", raceType)) + "\n\n";
    text += "<color=#ff4f42>" + Localized("edit_mortal_enemy") + " : " + enemy + "</color>\n";
    // The row's own id picks the effect; raceType stands in when there is no row, so a key can
    // still be formed.
    const std::string effect =
        Localized(platform::format("mortal_enemy_effect_{0}", race ? race->id : raceType));
    // The effect text is itself a format string: its {0} receives the enemy's name, or the word
    // for "None".
    text += "<color=#ff4f42>" + platform::format(effect, enemy) + "</color>\n";
    return text;
}

std::string SpecialEnemyName(int id) {
    return Localized(platform::format("special_enemy_name_{0}", id));
}

// The enemy's own name is put into its description, which ends in a line break so that the effect,
// if any, starts on a new line. The effect belongs to the hero's race, not to the enemy id, and
// needs both the flag and an existing key; a race without an entry gets the description alone.
std::string SpecialEnemyDescription(int id, bool isMortalEnemy, int heroRace) {
    const std::string name = SpecialEnemyName(id);
    std::string text =
        platform::format(Localized(platform::format("special_enemy_desc_{0}", id)), name) + "\n";
    const std::string effectKey = platform::format("mortal_enemy_effect_{0}", heroRace);
    // The effect shows as the table has it, without the enemy's name put in.
    if (isMortalEnemy && LocalizationManager::Instance().HasKey(effectKey))
        text += "<color=#FF2400>" + Localized(effectKey) + "</color>";
    return text;
}

// ---- class --------------------------------------------------------------------------------

void UIClassDetail::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIClassDetail& d = target.addComponent<UIClassDetail>();
    d.btnClose = BindComponent<platform::Button>(f, "btnClose");
    d.mainGo = BindObject(f, "mainGo");
    d.classTypeText = BindComponent<platform::Label>(f, "classTypeText");
    d.detailText = BindComponent<platform::Label>(f, "detailText");
    bindClose(d, d.btnClose, [](platform::Object& o) {
        if (UIClassDetail* panel = o.getComponent<UIClassDetail>())
            panel->Close();
    });
    // Has to follow the bindings, since hiding works through the two handles filled above.
    showPanel(d.mainGo, d.btnClose, false);
}

// The panel is placed and shown before the hero's class is looked up. Without a class it therefore
// still opens, with whatever the labels held before.
void UIClassDetail::Open() {
    placeAt(*this, kPosition);
    showPanel(mainGo, btnClose, true);
    std::shared_ptr<ClassInfo> classInfo = heroClass();
    if (!classInfo)
        return;
    const int classType = int(classInfo->classType);
    SetText(classTypeText, Localized(platform::format("class_type_{0}", classType)));
    SetText(detailText, ClassDetailText(classType, *classInfo));
    Debug::Log("UIClassDetail.Open");
}

// Only hides; the labels keep their texts until the next Open writes them again.
void UIClassDetail::Close() {
    showPanel(mainGo, btnClose, false);
}

// ---- race ---------------------------------------------------------------------------------

void UIRaceDetail::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIRaceDetail& d = target.addComponent<UIRaceDetail>();
    d.btnClose = BindComponent<platform::Button>(f, "btnClose");
    d.mainGo = BindObject(f, "mainGo");
    d.raceTypeText = BindComponent<platform::Label>(f, "raceTypeText");
    d.detailText = BindComponent<platform::Label>(f, "detailText");
    bindClose(d, d.btnClose, [](platform::Object& o) {
        if (UIRaceDetail* panel = o.getComponent<UIRaceDetail>())
            panel->Close();
    });
    showPanel(d.mainGo, d.btnClose, false);
}

// Follows the same order as the class panel: shown first, then filled if a class record exists.
// The race comes from that same record, not from the Character on the board.
void UIRaceDetail::Open() {
    placeAt(*this, kPosition);
    showPanel(mainGo, btnClose, true);
    std::shared_ptr<ClassInfo> classInfo = heroClass();
    if (!classInfo)
        return;
    const int race = int(classInfo->raceType);
    SetText(raceTypeText, Localized(platform::format("race_type_{0}", race)));
    SetText(detailText, RaceDetailText(race));
    Debug::Log("UIRaceDetail.Open");
}

void UIRaceDetail::Close() {
    showPanel(mainGo, btnClose, false);
}

// ---- scroll -------------------------------------------------------------------------------

void UIScrollDetail::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIScrollDetail& d = target.addComponent<UIScrollDetail>();
    d.btnClose = BindComponent<platform::Button>(f, "btnClose");
    d.mainGo = BindObject(f, "mainGo");
    d.textName = BindComponent<platform::Label>(f, "textName");
    d.textDesc = BindComponent<platform::Label>(f, "textDesc");
    d.icon = BindComponent<platform::Image>(f, "icon");
    bindClose(d, d.btnClose, [](platform::Object& o) {
        if (UIScrollDetail* panel = o.getComponent<UIScrollDetail>())
            panel->Close();
    });
    showPanel(d.mainGo, d.btnClose, false);
}

// A skill without data leaves the picture and texts as they were, yet the panel is shown all the
// same.
void UIScrollDetail::Open(const Skill& skill) {
    if (skill.data) {
        SetSprite(icon, "skill", skill.data->sprite_name);
        // Fixes the picture at 150 by 150 units, so sprites of different sizes take the same room.
        if (platform::Image* image = icon.get())
            image->rectTransform().setSizeDelta({kIconSize, kIconSize});
        SetText(textName, Localized(platform::format("skill_id_{0}", skill.data->id)));
        SetText(textDesc, Localized(platform::format("skill_desc_{0}", skill.data->id)));
    }
    showPanel(mainGo, btnClose, true);
}

// Uses the height alone and reads x back from the transform, so a caller can't shift the panel
// sideways.
void UIScrollDetail::Reposition(const platform::Vector2& localPosition) {
    if (platform::RectTransform* rect = object().getComponent<platform::RectTransform>())
        rect->setAnchoredPosition({rect->anchoredPosition().x, localPosition.y + kLift});
}

void UIScrollDetail::Close() {
    showPanel(mainGo, btnClose, false);
}

// ---- special enemy ------------------------------------------------------------------------

void UISpecialDescription::Build(platform::Object& target, const platform::TemplateFields& f) {
    UISpecialDescription& d = target.addComponent<UISpecialDescription>();
    d.nameText = BindComponent<platform::Label>(f, "nameText");
    d.txtDesc = BindComponent<platform::Label>(f, "txtDesc");
    d.img = BindComponent<platform::Image>(f, "img");
    d.mainGo = BindObject(f, "mainGo");
    // There is no close button here, so only mainGo is hidden. The camera and canvas are not bound
    // from the template: they must be set from outside, and Reposition does nothing until the
    // canvas is.
    SetActive(d.mainGo, false);
}

// A missing row only means that the previous picture stays; name and description depend on the id
// alone and are written regardless.
void UISpecialDescription::Show(int id, bool isMortalEnemy) {
    auto row = DataManager::Instance().TryGetSpecialEnemyData(id);
    if (row)
        SetSprite(img, "special_enemy", row->sprite_name);
    const std::string name = SpecialEnemyName(id);
    // The two ids named at the top get a coloured name; the test covers both, since || binds
    // tighter than the conditional.
    SetText(nameText, id == kPumpkinKing || id == kDarkSanta ? "<color=#34cceb>" + name + "</color>" : name);
    const std::shared_ptr<Character> hero = Character::Current();
    // Without a current character the race None goes into the effect key, and
    // SpecialEnemyDescription checks that the key exists before using it.
    const int race = hero ? int(hero->GetRaceType()) : int(eRaceType::None);
    SetText(txtDesc, SpecialEnemyDescription(id, isMortalEnemy, race));
    // Comes after the texts, so the tooltip appears already filled.
    SetActive(mainGo, true);
    Debug::Log(platform::format("UISpecialDescription.Show {0}", id));
}

void UISpecialDescription::Reposition(const platform::Vector3& worldPos) {
    const platform::Canvas* on = canvas.get();
    platform::RectTransform* rect = object().getComponent<platform::RectTransform>();
    if (!on || !rect)
        return;
    // Only the height of the converted point is used. A point that lands at (120, -40) on the
    // canvas puts the tooltip at (0, 260).
    const platform::Vector2 p = PositionUtility::WorldToCanvasLocalPosition(*on, uiCamera.get(), worldPos);
    rect->setAnchoredPosition({0.0f, p.y + kLift});
}

void UISpecialDescription::Hide() {
    // Clears the description only; name and picture stay in the hidden tooltip until the next
    // Show.
    SetText(txtDesc, "");
    SetActive(mainGo, false);
}

} // namespace morvane
