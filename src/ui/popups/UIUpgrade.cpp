/*
 * Shows the offers of the upgrade model and turns presses on them into a selection or an item
 * description. BindParts equips up to four cells with a view and a press area, and Open fills them
 * from the model. The model owns the offers and the selected index; the window changes that index
 * on a short press and then redraws the marks and OK from it. Press callbacks are added in
 * OnEnable and removed in OnDisable.
 */
#include "ui/popups/UIUpgrade.h"

#include "foundation/core/Debug.h"
#include "foundation/data/DataManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/ChoicePopups.h"
#include "game/GameMain.h"
#include "hero/items/IItem.h"
#include "hero/upgrades/Upgrade.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupPanels.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/popups/UpgradeDescription.h"

namespace morvane {
UpgradeChoice* UpgradeModel() {
    // The result points into the ChoicePopups object and owns nothing, so the methods here ask for
    // it on each call and test for null instead of keeping it.
    ChoicePopups* popups = ChoiceModels();
    return popups ? &popups->uiUpgrade : nullptr;
}

// ---- one offer ----------------------------------------------------------------------------

void UIUpgradeCellView::Awake() {
    const platform::Object& o = object();
    longPressButton = o.component<platform::Button>();
    selectedGo = platform::ObjectHandle(FindPart(o, "Selected"));
    iconItem = FindPartComponent<platform::Image>(o, "IconItem");
    icon = FindPartComponent<platform::Image>(o, "Icon");
    txtName = FindPartComponent<platform::Label>(o, "TxtName");
    txtDesc = FindPartComponent<platform::Label>(o, "TxtDesc");
}

void UIUpgradeCellView::Init(std::shared_ptr<IItem> offered, std::shared_ptr<const UpgradeData> row) {
    item = std::move(offered);
    upgradeData = std::move(row);
    // The new pair is stored even when one half is null, but the pictures and texts then keep what
    // they showed before.
    if (!item || !upgradeData)
        return;
    const UpgradeData& data = *upgradeData;
    SetSprite(icon, "upgrade", data.icon_name, true);
    SetText(txtName, Localized(platform::format("upgrade_display_name_{0}", data.id)));
    // Stays empty when the item doesn't carry this upgrade; the description then takes its fresh
    // form instead of \"current>>next\".
    std::optional<float> carried;
    if (std::shared_ptr<Upgrade> upgrade = item->FindUpgradeByID(data.id); upgrade && upgrade->info)
        carried = upgrade->info->val;
    SetText(txtDesc, UpgradeDescriptionText(Localized(platform::format("upgrade_desc_{0}", data.id)), carried,
                                            data.val));
    if (item->ItemInfo())
        if (auto itemRow = DataManager::Instance().TryGetItemData(item->ItemInfo()->id))
            SetSprite(iconItem, "item", itemRow->sprite_name, true);
}

void UIUpgradeCellView::Select() {
    SetActive(selectedGo, true);
}

void UIUpgradeCellView::UnSelect() {
    SetActive(selectedGo, false);
}

// ---- the window ---------------------------------------------------------------------------

void UIUpgrade::BindParts() {
    const platform::Object& o = object();
    titleText = FindPartComponent<platform::Label>(o, "TitleText");
    selectText = FindPartComponent<platform::Label>(o, "SelectText");
    helpText = FindPartComponent<platform::Label>(o, "HelpText");
    okText = FindPartComponent<platform::Label>(o, "OkText");
    statsText = FindPartComponent<platform::Label>(o, "StatsText");
    btnOk = FindPartComponent<platform::Button>(o, "BtnOk");
    btnStats = FindPartComponent<platform::Button>(o, "BtnStats");
    for (int i = 0; i < 4; ++i) {
        platform::Object* cellObject = FindPart(o, "Cell" + std::to_string(i));
        // A template without this cell leaves empty handles in both arrays at this position; the
        // other cells keep their own numbers.
        if (!cellObject)
            continue;
        UIUpgradeCellView& cell = cellObject->addComponent<UIUpgradeCellView>();
        // The same number is the cell's slot in arrCellViews, the offer's position in the model
        // and the argument of DetailPoint, so the three must stay in step.
        cell.index = i;
        arrCellViews[size_t(i)] = cell.handle<UIUpgradeCellView>();
        auto& pressArea = cellObject->addComponent<UILongPressButtonUpgrade>();
        // The press callbacks hand this cell to the window, which reads the offer's index and item
        // from it.
        pressArea.cellview = cell.handle<UIUpgradeCellView>();
        pressAreas[size_t(i)] = pressArea.handle<UILongPressButtonUpgrade>();
    }
    OnTap(btnOk, [] {
        if (UpgradeChoice* upgrade = UpgradeModel())
            upgrade->OnOkClicked();
    });
    OnTap(btnStats, OpenStatsOfTheHero);
}

// One fixed point per cell, going down the window: offer 0 is described at (164, 73), offer 2 at
// (164, -301). The last point is also further right, at x 268. An index outside 0 to 3 gives the
// origin.
platform::Vector2 UIUpgrade::DetailPoint(int index) {
    switch (index) {
    case 0:
        return {164, 73};
    case 1:
        return {164, -116};
    case 2:
        return {164, -301};
    case 3:
        return {268, -490};
    default:
        return {0, 0};
    }
}

void UIUpgrade::OnEnable() {
    OnDisable(); // never subscribed twice
    // The callbacks hold a handle to the window, so one that outlives it finds nothing to call.
    auto self = handle<UIUpgrade>();
    for (size_t i = 0; i < listening.size(); ++i) {
        // Keeps the button together with the two subscription ids, because OnDisable needs all
        // three to remove exactly these callbacks.
        Listening& l = listening[i];
        l.button = pressAreas[i];
        l.button.with([&](UILongPressButtonUpgrade& b) {
            l.longPress = b.onLongPressCustom.add([self](UIUpgradeCellView& cell) {
                self.with([&](UIUpgrade& window) { window.LongPressHandler(cell); });
            });
            l.release = b.onReleaseCustom.add([self](bool wasLong, UIUpgradeCellView& cell) {
                self.with([&](UIUpgrade& window) { window.ReleaseHandler(wasLong, cell); });
            });
        });
    }
}

void UIUpgrade::OnDisable() {
    for (Listening& l : listening) {
        l.button.with([&](UILongPressButtonUpgrade& b) {
            b.onLongPressCustom.remove(l.longPress);
            b.onReleaseCustom.remove(l.release);
        });
        // Resetting the entry empties its handle and ids, which lets OnDisable run repeatedly, as
        // it does at the start of OnEnable.
        l = {};
    }
}

void UIUpgrade::LongPressHandler(UIUpgradeCellView& cellView) {
    UpgradeChoice* upgrade = UpgradeModel();
    IPopupPanels* panels = IPopupPanels::Installed().Get();
    // The description opens only while the model is open and the cell holds an item; otherwise the
    // long press shows nothing.
    if (!upgrade || !upgrade->IsOpen() || !panels || !cellView.item)
        return;
    const platform::Vector2 at = DetailPoint(cellView.index);
    panels->OpenItemDetail(cellView.item, at.x, at.y);
    Debug::Log(platform::format("UIUpgrade: the item of offer {0} described", cellView.index));
}

void UIUpgrade::ReleaseHandler(bool wasLongPress, UIUpgradeCellView& cellView) {
    // The length of the press decides: a short one goes on to the selection, a long one only
    // closes the description and leaves the selection as it was.
    if (!wasLongPress) {
        SelectCellView(cellView.index);
        return;
    }
    if (IPopupPanels* panels = IPopupPanels::Installed().Get())
        panels->CloseItemDetail();
    Debug::Log("UIUpgrade: the item's description closed");
}

void UIUpgrade::Open() {
    UpgradeChoice* upgrade = UpgradeModel();
    if (!upgrade)
        return;
    SetText(titleText, Localized("ingame_upgrade_title"));
    SetText(selectText, Localized("ingame_upgrade_select_one"));
    SetText(okText, Localized("ingame_ok"));
    SetText(statsText, Localized("ingame_status"));
    SetText(helpText, Localized("ingame_upgrade_popup_help"));
    for (size_t i = 0; i < arrCellViews.size(); ++i)
        if (UIUpgradeCellView* cell = arrCellViews[i].get()) {
            // With three offers in the model, cells 0 to 2 are filled and shown and cell 3 is
            // switched off.
            const bool offered = i < upgrade->arrCellViews.size();
            cell->object().setActive(offered);
            if (offered)
                cell->Init(upgrade->arrCellViews[i].item, upgrade->arrCellViews[i].upgradeData);
        }
    ShowSelection();
    ShowUIAnimation();
}

void UIUpgrade::SelectCellView(int cell) {
    UpgradeChoice* upgrade = UpgradeModel();
    // Presses that arrive after the model has closed, or for a cell without an offer, change
    // nothing.
    if (!upgrade || !upgrade->IsOpen() || cell < 0 || cell >= int(upgrade->arrCellViews.size()))
        return;
    const int selected = upgrade->selectedCellView;
    // The stored index is checked before it is used, since -1 stands for no selection.
    const bool sameUpgrade = selected >= 0 && selected < int(upgrade->arrCellViews.size()) &&
                             upgrade->arrCellViews[size_t(selected)].upgradeData->id ==
                                 upgrade->arrCellViews[size_t(cell)].upgradeData->id;
    if (sameUpgrade)
        upgrade->selectedCellView = -1;
    else
        upgrade->SelectCellView(cell);
    ShowSelection();
    Debug::Log(platform::format("UIUpgrade.SelectCellView {0}", cell));
}

void UIUpgrade::ShowSelection() {
    UpgradeChoice* upgrade = UpgradeModel();
    if (!upgrade)
        return;
    for (size_t i = 0; i < arrCellViews.size(); ++i)
        if (UIUpgradeCellView* cell = arrCellViews[i].get()) {
            // Each cell is set one way or the other, so the mark of the previous pick goes without
            // being tracked.
            if (int(i) == upgrade->selectedCellView)
                cell->Select();
            else
                cell->UnSelect();
        }
    SetShown(btnOk, upgrade->selectedCellView >= 0);
}

// Clears the marks on the cells directly and starts the slide out; the model's selected index
// isn't touched here.
void UIUpgrade::Close() {
    for (const auto& handle : arrCellViews)
        if (UIUpgradeCellView* cell = handle.get())
            cell->UnSelect();
    HideUIAnimation();
}

} // namespace morvane
