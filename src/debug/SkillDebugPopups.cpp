/*
 * Two debug popups that exchange skills: one replaces or removes a skill in the hero's slots, the
 * other changes the scroll held by an item shop cell. They share their layout, list cells and
 * selection through the templates at the top. Init fills the grid, Open records what may be
 * replaced, a tap in the list stores the new id, and OK hands both to the onChangeSkill callback
 * before Close clears the choice. The popups do not touch the slots themselves; the free functions
 * ChangeSlottedSkill and RemoveSlottedSkill do that through SkillSlotManager.
 */
#include "debug/SkillDebugPopups.h"

#include <algorithm>
#include <string>

#include "debug/DebugWidgets.h"
#include "foundation/core/Debug.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/GameDebugHooks.h"
#include "game/GameMain.h"
#include "hero/Character.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillRegistry.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/UIItemShop.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {
namespace {

constexpr float kCellSide = 140.0f;
const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// List icons are white for skills in the hero's pool and this grey for the others; the scroll
// popup uses white throughout.
const platform::Color kGrey{0x79 / 255.0f, 0x79 / 255.0f, 0x79 / 255.0f, 1.0f};

// The id is part of the text key: 12 looks up "skill_desc_12".
std::string skillDesc(int id) {
    return LocalizationManager::Instance().GetLocalizedText(platform::format("skill_desc_{0}", id));
}

void setText(const platform::Handle<platform::Label>& label, const std::string& text) {
    label.with([&](platform::Label& l) { l.setText(text); });
}

void showSkillIcon(const platform::Handle<platform::Image>& icon, int id) {
    ShowIcon(icon, "skill", SkillSpriteName(id));
}

// A cell: the frame that takes the tap, the icon and the selection mark over it.
template <class Cell> Cell& makeCell(platform::Object& parent, std::string name) {
    // The cell component is added to the button's own object, so the tap area and the cell are one
    // object. It is created at the origin; cells outside the grid are positioned by their Build.
    platform::Button& button =
        kit::Button(std::move(name), parent, {0, 0}, {kCellSide, kCellSide}, "row_panel");
    Cell& cell = button.object().template addComponent<Cell>();
    cell.btn = button.template handle<platform::Button>();
    // The icon is 24 units smaller than the cell, which leaves a 12-unit border of the frame on
    // each side.
    cell.skillIcon = kit::Picture("SkillIcon", button.object(), {0, 0}, {kCellSide - 24, kCellSide - 24})
                         .template handle<platform::Image>();
    platform::Image& mark =
        kit::Picture("SelectGo", button.object(), {0, 0}, {kCellSide, kCellSide}, "popup_panel");
    // An alpha of 0.45 lets the icon show through the mark. The mark starts hidden and is toggled
    // by Select and UnSelect.
    mark.setColor({1.0f, 0.85f, 0.3f, 0.45f});
    mark.object().setActive(false);
    cell.selectGo = mark.object().handle();
    return cell;
}

// Closing either popup switches the change-normal-block toggle off.
void switchNormalBlockToggleOff() {
    // The flag belongs to GameManager and is cleared in any case; only the refresh of the toggle
    // needs a GameMain.
    GameManager::Instance().useChangeBlockToggle2 = false;
    if (GameMain* main = GameMain::instance())
        main->debugHooks.with([](GameDebugHooks& hooks) { hooks.UpdateDebugChangeNormalBlockToggleUI(); });
}

bool isActiveSkillRow(const SkillData& row) {
    return row.type == int(eSkillType::active);
}

// What both list popups lay out: title, the two description labels and the grid of skills.
struct SkillListLayout {
    // Raw pointers, meant for use within Build only. What the popup needs later is kept in its
    // handles.
    platform::Object* panel = nullptr;
    platform::Object* dim = nullptr;
};

// This fits both popups because it relies only on member names they share, such as contentParent,
// mainGo and dimGo. The panel and dim are returned still active, so each Build adds its own
// widgets and then hides both.
template <class Popup> SkillListLayout laySkillList(Popup& popup, platform::Object& root, const char* title) {
    SkillListLayout laid;
    laid.dim = &debugui::Dim(root);
    laid.panel = &debugui::Panel("Main", root, {0, 0}, {1040, 1640});
    platform::Object& panel = *laid.panel;
    debugui::Caption("Title", panel, {0, 760}, {900, 70}, title, 44);
    popup.skillDescText1 = debugui::Caption("SkillDescText1", panel, {0, 470}, {960, 110}, "", 30)
                               .template handle<platform::Label>();
    popup.skillDescText2 = debugui::Caption("SkillDescText2", panel, {0, 360}, {960, 110}, "", 30)
                               .template handle<platform::Label>();
    platform::ScrollView& list =
        kit::List("List", panel, {0, -210}, {980, 1000}, 12, 6, {kCellSide, kCellSide});
    popup.contentParent = kit::ContentOf(list).handle();
    popup.mainGo = panel.handle();
    popup.dimGo = laid.dim->handle();
    return laid;
}

// One skill of a list, bound to the popup's list handler.
template <class Popup> void addListCell(Popup& popup, int id, bool tinted) {
    // Without the grid's content object there is nowhere to put the cell, so nothing is created or
    // recorded.
    platform::Object* content = popup.contentParent.get();
    if (!content)
        return;
    auto& cell = makeCell<UIDebugPopupChangeSkillCellView>(*content, "Skill" + std::to_string(id));
    cell.Init(id, tinted);
    // The id is captured by value because the handler runs long after this call has ended.
    debugui::BindTo(cell.btn, popup, [id](Popup& p) { p.OnSelectListCell(id); });
    // selectOnly and UnSelectAllCellViews reach the cells through this list alone, so a cell left
    // out of it would keep its mark.
    popup.cellViews.push_back(cell.template handle<UIDebugPopupChangeSkillCellView>());
}

// Visiting every cell, not just the chosen one, removes the previous mark without having to
// remember which it was. An id that no cell has clears them all.
void selectOnly(const std::vector<platform::Handle<UIDebugPopupChangeSkillCellView>>& cells, int id) {
    for (const auto& cell : cells)
        cell.with([id](UIDebugPopupChangeSkillCellView& c) {
            if (c.SkillId == id)
                c.Select();
            else
                c.UnSelect();
        });
}

} // namespace

// ---- cells --------------------------------------------------------------------------------

void UIDebugPopupChangeSkillCellView::Init(int skillId, bool tinted) {
    SkillId = skillId;
    showSkillIcon(skillIcon, skillId);
    // The tint is set on each Init along with the icon, since the scroll popup calls Init again on
    // the same cell each time it opens.
    skillIcon.with([tinted](platform::Image& i) { i.setColor(tinted ? kWhite : kGrey); });
    UnSelect();
}

void UIDebugPopupChangeSkillCellView::Select() {
    debugui::SetShown(selectGo, true);
}

void UIDebugPopupChangeSkillCellView::UnSelect() {
    debugui::SetShown(selectGo, false);
}

bool UIDebugPopupChangeSkillCellView::IsSelected() const {
    return debugui::IsShown(selectGo);
}

void UIDebugPopupChangeRegSkillCellView::Init(const std::shared_ptr<Skill>& skill) {
    // An empty slot hides the icon object and leaves the frame visible.
    if (skill)
        showSkillIcon(skillIcon, skill->Id());
    else
        skillIcon.with([](platform::Image& i) { i.object().setActive(false); });
}

void UIDebugPopupChangeRegSkillCellView::Select() {
    debugui::SetShown(selectGo, true);
}

void UIDebugPopupChangeRegSkillCellView::UnSelect() {
    debugui::SetShown(selectGo, false);
}

// ---- the skill popup ----------------------------------------------------------------------

UIDebugPopupChangeSkill& UIDebugPopupChangeSkill::Build(platform::Object& parent) {
    platform::Object& root = kit::Fill("UIDebugPopupChangeSkill", parent);
    auto& popup = root.addComponent<UIDebugPopupChangeSkill>();
    const SkillListLayout laid = laySkillList(popup, root, "스킬 변경");
    for (int slot = 0; slot < 4; ++slot) {
        auto& cell =
            makeCell<UIDebugPopupChangeRegSkillCellView>(*laid.panel, "RegSkill" + std::to_string(slot));
        cell.slotIndex = slot;
        // Slots are 180 units apart and centred on the panel: slots 0 to 3 land at x = -270, -90,
        // 90 and 270.
        cell.btn.with([&](platform::Button& b) {
            b.object().getComponent<platform::RectTransform>()->setAnchoredPosition(
                {-270.0f + 180.0f * float(slot), 620});
        });
        // The slot starts out empty; Open puts in the skill whose slotIndex matches.
        cell.Init(nullptr);
        popup.regSkillCellViews[size_t(slot)] = cell.handle<UIDebugPopupChangeRegSkillCellView>();
    }
    popup.btnOk =
        debugui::Button("BtnOk", *laid.panel, {-180, -760}, {300, 90}, "OK").handle<platform::Button>();
    popup.btnRemove =
        debugui::Button("BtnRemove", *laid.panel, {180, -760}, {300, 90}, "삭제").handle<platform::Button>();
    debugui::BindTo(popup.btnOk, popup, &UIDebugPopupChangeSkill::OnOk);
    debugui::BindTo(popup.btnRemove, popup, &UIDebugPopupChangeSkill::OnRemove);
    laid.dim->setActive(false);
    laid.panel->setActive(false);
    return popup;
}

// White if the hero's pool has the skill, grey if it does not or if there is no hero.
void UIDebugPopupChangeSkill::CreateCellView(int id) {
    std::shared_ptr<Character> hero = Character::Current();
    addListCell(*this, id, hero && hero->GetSkillFromPool(id));
}

// A grid that already has children is left alone, so calling this again adds no duplicates. It
// also means that the order and tints stay as they were when the grid was first filled.
void UIDebugPopupChangeSkill::Init() {
    const platform::Object* content = contentParent.get();
    if (!content || !content->children().empty())
        return;
    std::vector<int> pool;
    // The pool's skills come first, and their ids are noted so that the second pass can skip them.
    // With a pool of 7 and 3 and active rows 1, 3, 5 and 7, the list reads 7, 3, 1, 5.
    if (std::shared_ptr<Character> hero = Character::Current())
        for (const std::shared_ptr<Skill>& skill : hero->skillPool)
            if (skill) {
                pool.push_back(skill->Id());
                CreateCellView(skill->Id());
            }
    for (const SkillData& row : DataManager::Instance().dicSkillDatas)
        if (isActiveSkillRow(row) && std::find(pool.begin(), pool.end(), row.id) == pool.end())
            CreateCellView(row.id);
    // One rebuild after the last cell lays out the whole grid before this call returns.
    platform::rebuildLayoutImmediate(*contentParent.get());
}

void UIDebugPopupChangeSkill::Open(const std::vector<std::shared_ptr<Skill>>& skills) {
    // The list is copied into the popup because Close walks it again.
    regSkills = skills;
    auto self = handle<UIDebugPopupChangeSkill>();
    for (const std::shared_ptr<Skill>& skill : regSkills) {
        // A null skill, or one whose slotIndex has no cell here, is skipped before the index is
        // used on the array.
        const int slot = skill ? skill->info->slotIndex : -1;
        if (slot < 0 || slot >= int(regSkillCellViews.size()))
            continue;
        regSkillCellViews[size_t(slot)].with([&](UIDebugPopupChangeRegSkillCellView& cell) {
            cell.btn.with([&](platform::Button& b) {
                // The listener shares ownership of the skill, so the skill stays alive as long as
                // the listener does, while the popup is held by handle only.
                debugui::OnClick(b, [self, skill] {
                    self.with([&](UIDebugPopupChangeSkill& p) { p.OnSelectSlot(skill); });
                });
            });
            cell.Init(skill);
        });
    }
    debugui::SetShown(mainGo, true);
    debugui::SetShown(dimGo, true);
    debugui::PauseGame();
    Debug::Log("UIDebugPopupChangeSkill.Open");
}

void UIDebugPopupChangeSkill::OnSelectSlot(const std::shared_ptr<Skill>& skill) {
    if (!skill)
        return;
    setText(skillDescText1, skillDesc(skill->Id()));
    selectedFromSkill = skill;
    // All marks go first, so that just the tapped slot is marked afterwards. A skill without a
    // matching cell is still selected, only with no mark shown.
    UnSelectAllRegSkillCellView();
    const int slot = skill->info->slotIndex;
    if (slot >= 0 && slot < int(regSkillCellViews.size()))
        regSkillCellViews[size_t(slot)].with([](UIDebugPopupChangeRegSkillCellView& c) { c.Select(); });
}

// The list choice goes to the second label and leaves the first, which describes the slotted
// skill, as it is.
void UIDebugPopupChangeSkill::OnSelectListCell(int skillId) {
    setText(skillDescText2, skillDesc(skillId));
    selectedToSkillId = skillId;
    selectOnly(cellViews, skillId);
}

void UIDebugPopupChangeSkill::OnOk() {
    // A change needs a slotted skill, a list choice and a callback. If one is missing the run is
    // not marked, yet the popup closes all the same.
    if (selectedFromSkill && selectedToSkillId != -1 && onChangeSkill) {
        GameDebugHooks::MarkRun();
        // This must run before Close, which resets both values passed here.
        onChangeSkill(selectedFromSkill, selectedToSkillId);
    }
    Close();
}

void UIDebugPopupChangeSkill::OnRemove() {
    // An incomplete choice leaves the popup open here, whereas OnOk closes it regardless.
    if (!selectedFromSkill || selectedToSkillId == -1)
        return;
    GameDebugHooks::MarkRun();
    if (onRemoveSkill)
        onRemoveSkill(selectedFromSkill);
    Close();
}

void UIDebugPopupChangeSkill::Close() {
    debugui::SetShown(dimGo, false);
    debugui::SetShown(mainGo, false);
    debugui::ResumeGameUnlessChoiceOpen();
    debugui::ResetPlayerAction();
    switchNormalBlockToggleOff();
    selectedFromSkill.reset();
    // -1 stands for no choice and is the value that OnOk and OnRemove test. Without this reset the
    // next opening would start with the old choice still in force.
    selectedToSkillId = -1;
    setText(skillDescText1, "");
    setText(skillDescText2, "");
    UnSelectAllCellViews();
    UnSelectAllRegSkillCellView();
    for (const std::shared_ptr<Skill>& skill : regSkills) {
        const int slot = skill ? skill->info->slotIndex : -1;
        if (slot >= 0 && slot < int(regSkillCellViews.size()))
            regSkillCellViews[size_t(slot)].with([](UIDebugPopupChangeRegSkillCellView& cell) {
                cell.btn.with([](platform::Button& b) { b.onClick().removeAll(); });
            });
    }
}

void UIDebugPopupChangeSkill::UnSelectAllCellViews() {
    for (const auto& cell : cellViews)
        cell.with([](UIDebugPopupChangeSkillCellView& c) { c.UnSelect(); });
}

void UIDebugPopupChangeSkill::UnSelectAllRegSkillCellView() {
    for (const auto& cell : regSkillCellViews)
        cell.with([](UIDebugPopupChangeRegSkillCellView& c) { c.UnSelect(); });
}

bool UIDebugPopupChangeSkill::IsOpen() const {
    return debugui::IsShown(mainGo);
}

// Puts another skill in the place of a slotted one. Say from sits in slot 2 and the target is 7:
// if 7 is not held, slot 2 is freed and gets a new 7; if 7 is already in slot 0, slot 2 is freed
// and the held 7 gains a level.
void ChangeSlottedSkill(const std::shared_ptr<Skill>& from, int toSkillId) {
    if (!from)
        return;
    SkillSlotManager& slots = SkillSlotManager::Instance();
    // The replacement is checked before the slot is freed: a refused one loses nothing.
    std::shared_ptr<Skill> made = SkillRegistry::CreateSkill(toSkillId);
    // Ends here if the registry made nothing for the id, or if the skill is not an active one.
    if (!made || made->SkillType() != eSkillType::active)
        return;
    if (std::shared_ptr<Skill> held = slots.GetSkill(toSkillId)) {
        // Tested before anything is unassigned: if the held skill cannot rise further, from keeps
        // its slot.
        if (held->IsMaxLevel())
            return;
        // When the target is the very skill being replaced, it keeps its slot and just gains a
        // level.
        if (held != from)
            slots.UnAssignSkill(from->info->slotIndex);
        slots.LevelUpSkill(held);
        return;
    }
    // The slot number is copied before the release, so the new skill's place does not depend on
    // what unassigning does to the old skill's info.
    const int slot = from->info->slotIndex;
    slots.UnAssignSkill(slot);
    slots.AssignSkill(made, slot);
}

// A null skill or one that is not active is ignored, and its slot is left as it is.
void RemoveSlottedSkill(const std::shared_ptr<Skill>& skill) {
    if (skill && skill->SkillType() == eSkillType::active)
        SkillSlotManager::Instance().UnAssignSkill(skill->info->slotIndex);
}

// ---- the scroll popup ---------------------------------------------------------------------

UIDebugPopupChangeScroll& UIDebugPopupChangeScroll::Build(platform::Object& parent) {
    platform::Object& root = kit::Fill("UIDebugPopupChangeScroll", parent);
    auto& popup = root.addComponent<UIDebugPopupChangeScroll>();
    const SkillListLayout laid = laySkillList(popup, root, "스크롤 변경");
    auto& from = makeCell<UIDebugPopupChangeSkillCellView>(*laid.panel, "FromScroll");
    // This cell only displays the scroll to be replaced, so its button is disabled. It sits above
    // the list, where the skill popup has its row of slots.
    from.btn.with([](platform::Button& b) {
        b.object().getComponent<platform::RectTransform>()->setAnchoredPosition({0, 620});
        b.setInteractable(false);
    });
    popup.fromScrollCellView = from.handle<UIDebugPopupChangeSkillCellView>();
    popup.btnOk =
        debugui::Button("BtnOk", *laid.panel, {0, -760}, {300, 90}, "OK").handle<platform::Button>();
    debugui::BindTo(popup.btnOk, popup, &UIDebugPopupChangeScroll::OnOk);
    laid.dim->setActive(false);
    laid.panel->setActive(false);
    return popup;
}

// The tint is fixed to white, as the hero's pool plays no part in the choice of a scroll.
void UIDebugPopupChangeScroll::CreateCellView(int id) {
    addListCell(*this, id, true);
}

// Filled only while the grid is empty, as in the skill popup, but with active skills alone and in
// the order of the data table.
void UIDebugPopupChangeScroll::Init() {
    const platform::Object* content = contentParent.get();
    if (!content || !content->children().empty())
        return;
    for (const SkillData& row : DataManager::Instance().dicSkillDatas)
        if (isActiveSkillRow(row))
            CreateCellView(row.id);
    platform::rebuildLayoutImmediate(*contentParent.get());
}

// If the shop cell is already gone, the popup does not open and the game is not paused.
void UIDebugPopupChangeScroll::Open(const platform::Handle<UIItemShopCellView>& cellView) {
    UIItemShopCellView* cell = cellView.get();
    if (!cell)
        return;
    uiItemShopCellView = cellView;
    fromScroll = cell->scroll;
    // A shop cell without a scroll passes -1, the same value toScrollId uses for no choice.
    fromScrollCellView.with(
        [&](UIDebugPopupChangeSkillCellView& from) { from.Init(fromScroll ? fromScroll->Id() : -1, true); });
    debugui::SetShown(mainGo, true);
    debugui::SetShown(dimGo, true);
    debugui::PauseGame();
    Debug::Log("UIDebugPopupChangeScroll.Open");
}

void UIDebugPopupChangeScroll::OnSelectListCell(int skillId) {
    toScrollId = skillId;
    setText(skillDescText2, skillDesc(skillId));
    selectOnly(cellViews, skillId);
}

void UIDebugPopupChangeScroll::OnOk() {
    // The shop cell is looked up again at this point because it is kept only as a handle. Marking
    // the run sits next to the change inside the callback, so the two happen together.
    if (toScrollId != -1 && onChangeSkill)
        uiItemShopCellView.with([this](UIItemShopCellView& cell) {
            GameDebugHooks::MarkRun();
            onChangeSkill(cell, toScrollId);
        });
    Close();
}

void UIDebugPopupChangeScroll::Close() {
    debugui::SetShown(dimGo, false);
    debugui::SetShown(mainGo, false);
    // Under the open item shop the game stays paused.
    debugui::ResumeGameUnlessChoiceOpen();
    debugui::ResetPlayerAction();
    switchNormalBlockToggleOff();
    // Drops this popup's share of the old scroll. The shop cell's handle is left as it is, since
    // the next successful Open overwrites it.
    fromScroll.reset();
    toScrollId = -1;
    setText(skillDescText1, "");
    setText(skillDescText2, "");
    UnSelectAllCellViews();
}

void UIDebugPopupChangeScroll::UnSelectAllCellViews() {
    for (const auto& cell : cellViews)
        cell.with([](UIDebugPopupChangeSkillCellView& c) { c.UnSelect(); });
}

bool UIDebugPopupChangeScroll::IsOpen() const {
    return debugui::IsShown(mainGo);
}

} // namespace morvane
