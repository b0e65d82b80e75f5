/*
 * Shows the level-up model's skill offers in up to four cells and lets the player pick among them.
 * BindParts connects the taps, Open fills the cells from the model and the hero, and each tap goes
 * to the model before ShowSelection redraws. The list of picks is held by the model alone: the
 * highlights and the OK button are worked out from it and not stored here. OK calls the model, and
 * the window's Close is a separate step that follows from outside.
 */
#include "ui/popups/UILevelUp.h"

#include <algorithm>

#include "foundation/core/Debug.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/ChoicePopups.h"
#include "game/GameMain.h"
#include "hero/Character.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupPanels.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {
LevelUpChoice* LevelUpModel() {
    ChoicePopups* popups = ChoiceModels();
    return popups ? &popups->uiLevelUp : nullptr;
}

// ---- one offer ----------------------------------------------------------------------------

void UILevelUpCellView::Awake() {
    const platform::Object& o = object();
    btn = o.component<platform::Button>();
    selectedGo = platform::ObjectHandle(FindPart(o, "Selected"));
    focusGo = platform::ObjectHandle(FindPart(o, "Focus"));
    imgIcon = FindPartComponent<platform::Image>(o, "Icon");
    txtName = FindPartComponent<platform::Label>(o, "TxtName");
    txtDesc = FindPartComponent<platform::Label>(o, "TxtDesc");
    txtCooldown = FindPartComponent<platform::Label>(o, "TxtCooldown");
    txtLevel = FindPartComponent<platform::Label>(o, "TxtLevel");
}

// Fills the cell with what the hero would get by picking the skill, so levels and cooldowns are
// those after the pick. Both kinds set the cooldown's visibility explicitly because a cell may
// have held the other kind before.
void UILevelUpCellView::Init(Character& character, std::shared_ptr<const SkillData> row) {
    skillData = std::move(row);
    if (!skillData)
        return;
    const SkillData& data = *skillData;
    SetSprite(imgIcon, "skill", data.sprite_name, true);
    // The localized description is itself a format string, so the text is looked up by id first
    // and the skill's value is then put into it.
    const std::string desc =
        platform::format(Localized(platform::format("skill_desc_{0}", data.id)), data.val);
    int level = 1;
    if (data.type == int(eSkillType::active)) {
        SetShown(txtName, true);
        SetShown(txtCooldown, true);
        std::shared_ptr<Skill> learned;
        for (const auto& skill : SkillSlotManager::Instance().GetSkills())
            if (skill && skill->Id() == data.id)
                learned = skill;
        // A skill not yet learned starts at level 1 with the row's cooldown. A learned one shows
        // one level more and one turn of cooldown less: level 2 with cooldown 6 becomes level 3
        // with 5.
        level = learned ? learned->Level() + 1 : 1;
        const int next = learned ? learned->Cooldown() - 1 : data.cooldown;
        const int reduction = character.GetReduceCooldown();
        std::string line;
        // max_cooldown is the floor of the cooldown, the value it cannot go below. Take a new
        // skill with cooldown 6 and max_cooldown 3. Without reduction the line is "6/3". A
        // reduction of 2 gives 4, still above 3, so the line shows 6, a green 4 in brackets and
        // "/3". A reduction of 3 reaches the floor, and the line reads "3/3" after its label.
        if (reduction <= 0)
            line = platform::format("{0}/{1}", next, data.max_cooldown);
        else if (next - reduction > data.max_cooldown)
            line = platform::format("{0}: {1}(<color=#08F708>{2}</color>)/{3}", Localized("ingame_cooldown"),
                                    data.cooldown, next - reduction, data.max_cooldown);
        else
            line = platform::format("{0}: {1}/{2}", Localized("ingame_cooldown"), data.max_cooldown,
                                    data.max_cooldown);
        SetText(txtCooldown, line);
        SetText(txtDesc, desc);
    } else if (data.type == int(eSkillType::passive)) {
        SetShown(txtName, true);
        SetShown(txtCooldown, false);
        // Passive skills are looked up on the character, whereas active ones come from the slot
        // manager. Holding none gives level 1.
        std::shared_ptr<Skill> held = character.GetPassiveSkill(data.id);
        level = held ? held->Level() + 1 : 1;
        SetText(txtDesc, desc);
    }
    SetText(txtLevel, std::to_string(level));
    const std::string name = Localized(platform::format("skill_id_{0}", data.id));
    SetText(txtName, data.type == int(eSkillType::active)
                         ? platform::format("{0} ({1}/{2})", name, level, data.max_level)
                         : name);
}

void UILevelUpCellView::Select() {
    SetActive(focusGo, true);
    SetActive(selectedGo, true);
}

void UILevelUpCellView::UnSelect() {
    SetActive(focusGo, false);
    SetActive(selectedGo, false);
}

// ---- the window ---------------------------------------------------------------------------

void UILevelUp::BindParts() {
    const platform::Object& o = object();
    titleText = FindPartComponent<platform::Label>(o, "TitleText");
    selectText = FindPartComponent<platform::Label>(o, "SelectText");
    okText = FindPartComponent<platform::Label>(o, "OkText");
    statsText = FindPartComponent<platform::Label>(o, "StatsText");
    btnOk = FindPartComponent<platform::Button>(o, "BtnOk");
    btnStats = FindPartComponent<platform::Button>(o, "BtnStats");
    auto self = handle<UILevelUp>();
    for (int i = 0; i < 4; ++i) {
        platform::Object* cellObject = FindPart(o, "Cell" + std::to_string(i));
        if (!cellObject)
            continue;
        UILevelUpCellView& cell = cellObject->addComponent<UILevelUpCellView>();
        arrCellViews[size_t(i)] = cell.handle<UILevelUpCellView>();
        // The tap needs cell.btn, which the cell's Awake binds during addComponent. The lambda
        // carries the window's handle and the cell's number, and does nothing once the window is
        // gone.
        OnTap(cell.btn, [self, i] {
            if (UILevelUp* window = self.get())
                window->CellViewButtonClicked(i);
        });
    }
    OnTap(btnOk, [] {
        if (LevelUpChoice* levelUp = LevelUpModel())
            levelUp->OnOkClicked();
    });
    OnTap(btnStats, OpenStatsOfTheHero);
}

void UILevelUp::Open() {
    LevelUpChoice* levelUp = LevelUpModel();
    GameMain* main = GameMain::instance();
    // Without a model or a hero the window stays as it was and does not slide in, since the cells
    // need both to work out levels and cooldowns.
    if (!levelUp || !main || !main->GetCharacter())
        return;
    SetText(titleText, Localized("ingame_levelup_title"));
    SetText(selectText, Localized("ingame_levelup_select_one"));
    SetText(okText, Localized("ingame_ok"));
    SetText(statsText, Localized("ingame_status"));
    for (size_t i = 0; i < arrCellViews.size(); ++i) {
        UILevelUpCellView* cell = arrCellViews[i].get();
        if (!cell)
            continue;
        cell->UnSelect();
        const bool offered = i < levelUp->arrCellViews.size();
        cell->object().setActive(offered);
        if (offered)
            cell->Init(*main->GetCharacter(), levelUp->arrCellViews[i]);
    }
    ShowSelection();
    ShowUIAnimation();
}

// The model decides what a tap means for the picks, so the window redraws from the result instead
// of toggling the tapped cell itself. Taps after confirmation are dropped by the IsOpen test.
void UILevelUp::CellViewButtonClicked(int cell) {
    LevelUpChoice* levelUp = LevelUpModel();
    if (!levelUp || !levelUp->IsOpen())
        return;
    levelUp->CellViewButtonClicked(cell);
    ShowSelection();
    Debug::Log(platform::format("UILevelUp.CellViewButtonClicked {0}: {1} picked", cell,
                                levelUp->selectedCellViews.size()));
}

void UILevelUp::ShowSelection() {
    LevelUpChoice* levelUp = LevelUpModel();
    if (!levelUp)
        return;
    for (size_t i = 0; i < arrCellViews.size(); ++i)
        if (UILevelUpCellView* cell = arrCellViews[i].get()) {
            const auto& picked = levelUp->selectedCellViews;
            if (std::find(picked.begin(), picked.end(), int(i)) != picked.end())
                cell->Select();
            else
                cell->UnSelect();
        }
    // Two picks, or every offer when fewer than two exist: a hero with one offer can still
    // confirm it.
    const size_t needed = std::min<size_t>(2, levelUp->arrCellViews.size());
    // With four offers OK waits for two picks, with one offer for one. The needed > 0 test covers
    // an empty offer list, where zero picks would otherwise equal zero needed and OK would appear.
    SetShown(btnOk, needed > 0 && levelUp->selectedCellViews.size() == needed);
}

// The highlights go out as the slide begins. The model's picks are not touched here.
void UILevelUp::Close() {
    for (const auto& handle : arrCellViews)
        if (UILevelUpCellView* cell = handle.get())
            cell->UnSelect();
    HideUIAnimation();
}

} // namespace morvane
