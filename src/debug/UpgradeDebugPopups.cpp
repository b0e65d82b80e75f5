/*
 * Builds two developer popups for upgrades and carries out the shop edits behind one of them. The
 * editor's cells pass a clicked kind to the editor, which keeps it until a button hands it to a
 * callback and closes the popup. ItemShopUpgradeEdits has the matching actions: they look up the
 * shop's selected offer anew, change its item, refresh its cell and remember the last upgrade
 * added, so that it can be taken back. The history popup is separate and makes its rows on
 * opening. The editor needs Build before Init, since Init wires the cells and buttons that Build
 * stored.
 */
#include "debug/UpgradeDebugPopups.h"

#include <vector>

#include "debug/DebugWidgets.h"
#include "foundation/core/Debug.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/ChoicePopups.h"
#include "game/GameDebugHooks.h"
#include "hero/Character.h"
#include "hero/items/IItem.h"
#include "hero/upgrades/Upgrade.h"
#include "hero/upgrades/UpgradeRegistry.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/UIGamePopups.h"
#include "ui/popups/UIItemShop.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {
namespace {

// Background of an unselected cell; kWhite marks the chosen one.
const platform::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The name is looked up by id among the localized texts: id 1003 asks for the key
// upgrade_display_name_1003.
std::string upgradeName(int id) {
    return LocalizationManager::Instance().GetLocalizedText(platform::format("upgrade_display_name_{0}", id));
}

// A cell whose note label is missing counts as showing no note.
bool noteShown(const UIItemShopCellView& cell) {
    const platform::Label* note = cell.newUpgradeText.get();
    return note && note->object().activeSelf();
}

} // namespace

// ---- the kinds ----------------------------------------------------------------------------

const std::array<const char*, 19> UIDebugItemShopUpgradeCellView::arrUpgradeNames = {
    "관통력",
    "최대방어력",
    "기본공격력",
    "적공격력감소",
    "손재주(민첩)",
    "골드획득량증가",
    "운",
    "힘",
    "업그레이드증가",
    "활력",
    "경험치획득량증가",
    "내구도",
    "공격시체력회복",
    "독공격력",
    "생명력회복",
    "방어구수리",
    "피해반사",
    "무기공격력",
    "재사용 대기시간 감소",
};

void UIDebugItemShopUpgradeCellView::Init() {
    // The label is found by the kind's distance from ArmorPiercing, so arrUpgradeNames has to stay
    // in the order of the enum. A kind before the first or past the last entry keeps the caption
    // the button already had.
    const int index = int(upgradeType) - int(eUpgradeType::ArmorPiercing);
    if (index < 0 || index >= int(arrUpgradeNames.size()))
        return;
    text.with([index](platform::Label& l) { l.setText(arrUpgradeNames[size_t(index)]); });
}

void UIDebugItemShopUpgradeCellView::Select() {
    _image.with([](platform::Image& i) { i.setColor(kWhite); });
}

void UIDebugItemShopUpgradeCellView::UnSelect() {
    _image.with([](platform::Image& i) { i.setColor(kBlack); });
}

// ---- the editor ---------------------------------------------------------------------------

UIDebugItemShopUpgradeEditor& UIDebugItemShopUpgradeEditor::Build(platform::Object& parent) {
    // The component sits on the root while mainGo is the panel below it, so hiding the popup
    // leaves the component's own object as it is.
    platform::Object& root = kit::Fill("UIDebugItemShopUpgradeEditor", parent);
    auto& editor = root.addComponent<UIDebugItemShopUpgradeEditor>();
    platform::Object& panel = debugui::Panel("Main", root, {0, 0}, {1000, 1400});
    debugui::Caption("Title", panel, {0, 630}, {900, 70}, "업그레이드 편집", 44);
    for (int i = 0; i < int(UIDebugItemShopUpgradeCellView::arrUpgradeNames.size()); ++i) {
        const platform::Vector2 at{-320.0f + 320.0f * float(i % 3), 510.0f - 120.0f * float(i / 3)};
        platform::Button& button =
            kit::Button("Upgrade" + std::to_string(1000 + i), panel, at, {300, 100}, "row_panel", "Text", 30);
        auto& cell = button.object().addComponent<UIDebugItemShopUpgradeCellView>();
        // The kinds run from 1000 in the order of the labels. Cell Init subtracts ArmorPiercing to
        // get back to the label, so a change to this base must keep the two in step.
        cell.upgradeType = eUpgradeType(1000 + i);
        cell.btn = button.handle<platform::Button>();
        if (platform::Label* caption = kit::CaptionOf(button)) {
            // Mid grey can be read on both the black and the white that the cell's background
            // switches between.
            caption->setColor({0.5f, 0.5f, 0.5f, 1.0f});
            cell.text = caption->handle<platform::Label>();
        }
        cell._image = button.object().component<platform::Image>();
        editor.cellViews.push_back(cell.handle<UIDebugItemShopUpgradeCellView>());
    }
    editor.btnAdd =
        debugui::Button("BtnAdd", panel, {-360, -600}, {220, 100}, "추가").handle<platform::Button>();
    editor.btnModify =
        debugui::Button("BtnModify", panel, {-120, -600}, {220, 100}, "변경").handle<platform::Button>();
    editor.btnRemove =
        debugui::Button("BtnRemove", panel, {120, -600}, {220, 100}, "삭제").handle<platform::Button>();
    editor.btnClose =
        debugui::Button("BtnClose", panel, {360, -600}, {220, 100}, "닫기").handle<platform::Button>();
    editor.mainGo = panel.handle();
    panel.setActive(false);
    return editor;
}

void UIDebugItemShopUpgradeEditor::Init() {
    // A repeated call stops here, so the handlers are bound once and a selection made in the
    // meantime is kept.
    if (initialised)
        return;
    initialised = true;
    // The click handlers hold handles to the editor and the cell, not the references of this loop,
    // and look both up again when the click comes.
    auto self = handle<UIDebugItemShopUpgradeEditor>();
    for (const auto& handle : cellViews)
        handle.with([&](UIDebugItemShopUpgradeCellView& cell) {
            cell.btn.with([&](platform::Button& b) {
                debugui::OnClick(b, [self, handle] {
                    self.with([&](UIDebugItemShopUpgradeEditor& e) {
                        handle.with([&](UIDebugItemShopUpgradeCellView& c) { e.OnSelectCell(c); });
                    });
                });
            });
            cell.Init();
        });
    debugui::BindTo(btnAdd, *this, &UIDebugItemShopUpgradeEditor::OnAdd);
    debugui::BindTo(btnModify, *this, &UIDebugItemShopUpgradeEditor::OnModify);
    debugui::BindTo(btnRemove, *this, &UIDebugItemShopUpgradeEditor::OnRemove);
    debugui::BindTo(btnClose, *this, &UIDebugItemShopUpgradeEditor::Close);
    // Gives the cells their black background, which Build does not set.
    UnSelectAllCellViews();
}

// The selection is not reset here. Close has done that, so a reopened editor starts with no kind
// chosen.
void UIDebugItemShopUpgradeEditor::Open() {
    debugui::SetShown(mainGo, true);
    Debug::Log("UIDebugItemShopUpgradeEditor.Open");
}

void UIDebugItemShopUpgradeEditor::Close() {
    // Resetting the kind here is why the button handlers call Close last.
    selectedUpgradeType = eUpgradeType::None;
    UnSelectAllCellViews();
    debugui::SetShown(mainGo, false);
}

bool UIDebugItemShopUpgradeEditor::IsOpen() const {
    return debugui::IsShown(mainGo);
}

void UIDebugItemShopUpgradeEditor::UnSelectAllCellViews() {
    for (const auto& cell : cellViews)
        cell.with([](UIDebugItemShopUpgradeCellView& c) { c.UnSelect(); });
}

void UIDebugItemShopUpgradeEditor::OnSelectCell(UIDebugItemShopUpgradeCellView& cell) {
    selectedUpgradeType = cell.upgradeType;
    // Clearing every cell first keeps one cell white at a time, without having to remember which
    // was chosen before.
    UnSelectAllCellViews();
    cell.Select();
}

void UIDebugItemShopUpgradeEditor::OnAdd() {
    // The callback runs before Close, which would turn the kind into None. With nothing chosen
    // None is still passed on, and ItemShopUpgradeEdits::Add ignores it. The test is needed
    // because calling an empty std::function throws.
    if (onAdd)
        onAdd(selectedUpgradeType);
    Close();
}

void UIDebugItemShopUpgradeEditor::OnModify() {
    if (onModify)
        onModify(selectedUpgradeType);
    Close();
}

void UIDebugItemShopUpgradeEditor::OnRemove() {
    // No kind is passed: what gets removed depends on the shop's offer and the upgrade last added
    // to it, not on the chosen cell.
    if (onRemove)
        onRemove();
    Close();
}

// ---- the shop's actions -------------------------------------------------------------------

ItemShopUpgradeEdits::Selected ItemShopUpgradeEdits::SelectedOffer() {
    ItemShopChoice* shop = ShopModel();
    UIGamePopups* windows = platform::Runtime::Instance().findObjectOfType<UIGamePopups>(true);
    UIItemShop* window = windows ? windows->uiItemShop.get() : nullptr;
    // The shop's model and its window are separate objects, so the index from one is checked
    // against the cells of the other: with three cells, 0 to 2 pass. Any missing piece gives an
    // empty result. Callers test just the cell, which is enough because an item is certain by the
    // time a cell is returned.
    if (!shop || !window || !shop->selectedItem || shop->selectedCell < 0 ||
        shop->selectedCell >= int(window->arrCellViews.size()))
        return {};
    return {window->arrCellViews[size_t(shop->selectedCell)].get(), shop->selectedItem};
}

std::shared_ptr<Upgrade> ItemShopUpgradeEdits::LastAdded(const std::shared_ptr<IItem>& item) const {
    // Keys are compared by ownership, not by address. An entry whose item is gone keeps its place
    // in the order, and a new item cannot match it even if it is created at the same address.
    auto found = lastAddUpgrade.find(item);
    return found == lastAddUpgrade.end() ? nullptr : found->second;
}

void ItemShopUpgradeEdits::AddUpgrade(UIItemShopCellView& cell, const std::shared_ptr<IItem>& item,
                                      std::shared_ptr<Upgrade> added) {
    // A kind that could not be made ends here, before the run is marked or the cell touched.
    if (!added)
        return;
    GameDebugHooks::MarkRun();
    cell.ShowNote(upgradeName(added->Id()));
    // A kind the offer already carries levels up instead.
    item->Upgrade(added);
    // One upgrade is remembered per item, and a later add replaces the entry, so taking back
    // reaches one step. The pointer is moved last because the lines above still use it.
    lastAddUpgrade[item] = std::move(added);
    cell.UpdateDescText(false);
}

void ItemShopUpgradeEdits::TakeBack(UIItemShopCellView& cell, const std::shared_ptr<IItem>& item) {
    std::shared_ptr<Upgrade> last = LastAdded(item);
    // With nothing recorded for the item, the run is not marked and the cell stays as it is.
    if (!last)
        return;
    GameDebugHooks::MarkRun();
    std::shared_ptr<Character> hero = Character::Current();
    std::shared_ptr<IItem> worn = hero ? hero->GetEquipment(item->GetItemType()) : nullptr;
    // The upgrade is searched for by id, since an add that raised an existing level need not have
    // put the remembered object itself on the item.
    std::shared_ptr<Upgrade> carried = item->FindUpgradeByID(last->Id());
    // The hero's equipment of the same item type decides how the add is undone. If it has an
    // upgrade with this id, the offer's upgrade goes down one level; if not, or with no hero or
    // nothing worn, the upgrade is removed whole.
    if (worn && worn->FindUpgradeByID(last->Id())) {
        if (carried)
            carried->LevelDown();
    } else if (carried) {
        item->RemoveUpgrade(carried);
    }
    cell.HideUpgrade();
    // Without the entry a second removal finds nothing to do, and Modify no longer takes this
    // offer for one with an added upgrade.
    lastAddUpgrade.erase(item);
    cell.UpdateDescText(false);
}

void ItemShopUpgradeEdits::Add(eUpgradeType kind) {
    Selected offer = SelectedOffer();
    // An offer whose note is already showing accepts no further add. Modify has no such test,
    // because it replaces the earlier change instead of stacking another on it.
    if (!offer.cell || kind == eUpgradeType::None || noteShown(*offer.cell))
        return;
    AddUpgrade(*offer.cell, offer.item, UpgradeRegistry::CreateUpgrade(offer.item->GetItemType(), int(kind)));
}

void ItemShopUpgradeEdits::Modify(eUpgradeType kind) {
    Selected offer = SelectedOffer();
    if (!offer.cell || kind == eUpgradeType::None)
        return;
    std::shared_ptr<Upgrade> made = UpgradeRegistry::CreateUpgrade(offer.item->GetItemType(), int(kind));
    if (LastAdded(offer.item)) {
        // The old upgrade has to go first: AddUpgrade overwrites the remembered entry, after which
        // TakeBack would undo the new upgrade instead.
        TakeBack(*offer.cell, offer.item);
        AddUpgrade(*offer.cell, offer.item, made);
        return;
    }
    // The lucky dice's change on this offer is swapped for the new kind instead.
    const ItemShopChoice* shop = ShopModel();
    // The dice's record counts only when it names the selected cell and a nonzero upgrade id;
    // otherwise there is no change to swap.
    if (!shop || !made || shop->dice.cell != shop->selectedCell || shop->dice.newUpgradeId == 0)
        return;
    std::shared_ptr<Upgrade> changed = offer.item->FindUpgradeByID(shop->dice.newUpgradeId);
    if (!changed)
        return;
    GameDebugHooks::MarkRun();
    const std::string replacedName = upgradeName(changed->Id());
    // A new upgrade with the same id raises the level of the one in place. With different ids the
    // old one is taken off before the new one goes on: from 1002 to 1005, the offer loses 1002 and
    // the note shows both names around ">>". This path records nothing in lastAddUpgrade.
    if (made->Id() == changed->Id()) {
        changed->LevelUp();
        offer.cell->ShowNote(replacedName + " 강화");
    } else {
        offer.item->RemoveUpgrade(changed);
        offer.item->Upgrade(made);
        offer.cell->ShowNote(replacedName + " >> " + upgradeName(made->Id()));
    }
    offer.cell->UpdateDescText(false);
}

void ItemShopUpgradeEdits::Remove() {
    Selected offer = SelectedOffer();
    // The kind chosen in the editor plays no part, so this works with no cell selected there.
    if (offer.cell)
        TakeBack(*offer.cell, offer.item);
}

// ---- the history --------------------------------------------------------------------------

void UIDebugPopupUpgradeHistoryCellView::Init(int when, const std::string& where, const std::string& what,
                                              float how) {
    whenText.with([when](platform::Label& l) { l.setText(std::to_string(when)); });
    whereText.with([&](platform::Label& l) { l.setText(where); });
    whatText.with([&](platform::Label& l) { l.setText(what); });
    howText.with([how](platform::Label& l) { l.setText(platform::format("{0}", how)); });
}

UIDebugPopupUpgradeHistory& UIDebugPopupUpgradeHistory::Build(platform::Object& parent) {
    platform::Object& root = kit::Fill("UIDebugPopupUpgradeHistory", parent);
    auto& popup = root.addComponent<UIDebugPopupUpgradeHistory>();
    platform::Object& dim = debugui::Dim(root);
    platform::Object& panel = debugui::Panel("Main", root, {0, 0}, {1000, 1500});
    debugui::Caption("Title", panel, {0, 680}, {900, 70}, "업그레이드 기록", 44);
    platform::ScrollView& list = kit::List("List", panel, {0, 0}, {960, 1220}, 4);
    popup.content = kit::ContentOf(list).handle();
    popup.btnOK = debugui::Button("BtnOK", panel, {0, -680}, {300, 100}, "OK").handle<platform::Button>();
    debugui::BindTo(popup.btnOK, popup, &UIDebugPopupUpgradeHistory::Close);
    popup.mainGo = panel.handle();
    popup.dimGo = dim.handle();
    // The handles are stored before hiding, and Open and Close later switch the dim and the panel
    // together through them.
    dim.setActive(false);
    panel.setActive(false);
    return popup;
}

int UIDebugPopupUpgradeHistory::RowCount() const {
    int rows = 0;
    if (const platform::Object* parent = content.get())
        for (const platform::Object* row : parent->children())
            rows += row->markedForDestroy() ? 0 : 1;
    return rows;
}

void UIDebugPopupUpgradeHistory::Open() {
    // Rows are made only when none are left, so calling Open on an open popup does not double
    // them.
    if (platform::Object* parent = content.get(); parent && RowCount() == 0)
        for (int i = 0; i < kRows; ++i) {
            platform::Object& row = kit::Box("Row" + std::to_string(i), *parent, {0, 0}, {940, 52});
            auto& cell = row.addComponent<UIDebugPopupUpgradeHistoryCellView>();
            const float x[] = {-380, -160, 120, 380};
            // The three arrays run in parallel: c = 2 creates WhatText at x = 120 and stores its
            // handle in cell.whatText. A new column needs an entry in each array and a higher loop
            // limit.
            platform::Handle<platform::Label>* texts[] = {&cell.whenText, &cell.whereText, &cell.whatText,
                                                          &cell.howText};
            const char* names[] = {"WhenText", "WhereText", "WhatText", "HowText"};
            for (int c = 0; c < 4; ++c)
                *texts[c] = kit::Text(names[c], row, {x[c], 0}, {220, 50}, 28).handle<platform::Label>();
        }
    if (platform::Object* parent = content.get())
        platform::rebuildLayoutImmediate(*parent);
    debugui::SetShown(dimGo, true);
    debugui::SetShown(mainGo, true);
}

void UIDebugPopupUpgradeHistory::Close() {
    // Removing the rows here is what makes the next Open build a new set.
    if (platform::Object* parent = content.get())
        kit::RemoveRows(*parent);
    debugui::SetShown(dimGo, false);
    debugui::SetShown(mainGo, false);
}

bool UIDebugPopupUpgradeHistory::IsOpen() const {
    return debugui::IsShown(mainGo);
}

} // namespace morvane
