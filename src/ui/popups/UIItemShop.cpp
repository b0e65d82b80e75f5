/*
 * Shows the item shop's model as three offer cells and turns presses on them into calls on that
 * model. BindParts finds the parts and gives each cell found its long-press buttons; OnEnable
 * subscribes to them and OnDisable unsubscribes. Open redraws the cells from the model, then lays
 * the dice result and the scroll over them. A short press leads to SelectScrollCell, directly or
 * through SelectCellView, which records the choice in the model and reveals OK. Close starts the
 * slide-out, and OnClosed puts the layout back for the next opening.
 */
#include "ui/popups/UIItemShop.h"

#include "foundation/core/Debug.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/ChoicePopups.h"
#include "game/GameDebugHooks.h"
#include "game/GameMain.h"
#include "hero/Character.h"
#include "hero/items/IItem.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillRegistry.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupPanels.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {
namespace {

std::string upgradeName(int id) {
    return Localized(platform::format("upgrade_display_name_{0}", id));
}

// Localization keys, not finished texts; UpdateDescText passes both through Localized.
struct SlotTexts {
    const char* label;
    const char* slotName;
};

// The stat line's label and the slot's name, helmet to accessory.
constexpr SlotTexts kSlotTexts[] = {
    {"ingame_item_shop_max_armor", "ingame_item_type_helmet"},
    {"ingame_item_shop_max_armor", "ingame_item_type_armor"},
    {"ingame_item_shop_weapon_damage", "ingame_item_type_weapon"},
    {"ingame_item_shop_max_armor", "ingame_item_type_shield"},
    {"ingame_item_shop_max_health", "ingame_item_type_accessories"},
};

// Horizontal positions of the text block: it moves from 95 to 286 to make room for the scroll icon
// and back again when the icon is hidden. The vertical position is kept as it is.
constexpr float kTextsXWithScroll = 286.0f;
constexpr float kTextsXWithoutScroll = 95.0f;
constexpr float kScrollIconSize = 160.0f;

} // namespace

// Converts the mouse position to the canvas's local coordinates. With no canvas or no
// RectTransform on it, the default vector is returned. The camera is passed on just for the
// ScreenSpaceCamera mode; in the other modes it stays null, as the screen position needs no camera
// there.
platform::Vector2 PointerOnCanvas(const platform::Object& on) {
    platform::Vector2 local;
    const platform::Canvas* canvas = platform::Canvas::of(on);
    const auto* rect = canvas ? canvas->object().getComponent<platform::RectTransform>() : nullptr;
    if (!rect)
        return local;
    const platform::Camera* camera =
        canvas->renderMode() == platform::RenderMode::ScreenSpaceCamera ? canvas->worldCamera() : nullptr;
    platform::screenPointToLocalPointInRectangle(*rect, platform::Input::mousePosition().xy(), camera, local);
    return local;
}

// Looked up anew on each call instead of being stored, so a handler that runs when there are no
// choice models gets null and can leave.
ItemShopChoice* ShopModel() {
    ChoicePopups* popups = ChoiceModels();
    return popups ? &popups->uiItemShop : nullptr;
}

// ---- one offer ----------------------------------------------------------------------------

void UIItemShopCellView::Awake() {
    const platform::Object& o = object();
    longPressButton = o.component<platform::Button>();
    // The comparison cell alone carries the caption and no selection parts.
    if (platform::Object* equipped = o.findChild("Equipped"))
        staticEquippedText = equipped->component<platform::Label>();
    img = FindPartComponent<platform::Image>(o, "Img");
    itemBtn = FindPartComponent<platform::Button>(o, "Img");
    txtName = FindPartComponent<platform::Label>(o, "TxtName");
    txtProperties = FindPartComponent<platform::Label>(o, "TxtProperties");
    itemTypeText = FindPartComponent<platform::Label>(o, "ItemType");
    idText = FindPartComponent<platform::Label>(o, "IdText");
    textsRectTrans = FindPartComponent<platform::RectTransform>(o, "Texts");
    newUpgradeText = FindPartComponent<platform::Label>(o, "NewUpgrade");
    if (!staticEquippedText) {
        selectedGo = platform::ObjectHandle(FindPart(o, "Selected"));
        scrollBg = platform::ObjectHandle(FindPart(o, "ScrollBg"));
        scrollIcon = FindPartComponent<platform::Image>(o, "ScrollIcon");
        scrollBtn = FindPartComponent<platform::Button>(o, "ScrollIcon");
        selectScrollGo = platform::ObjectHandle(FindPart(o, "SelectScroll"));
    }
}

// Fills the cell for an item and returns it to the plain state: no dice note and an uncoloured
// stat line. Anything the dice or the scroll adds must therefore be applied after this call, as
// Open does.
void UIItemShopCellView::Init(std::shared_ptr<IItem> offered) {
    SetText(staticEquippedText, Localized("game_scene_equipped"));
    item = std::move(offered);
    if (!item || !item->ItemInfo())
        return;
    const int id = item->ItemInfo()->id;
    SetText(idText, std::to_string(id));
    if (auto row = DataManager::Instance().TryGetItemData(id))
        SetSprite(img, "item", row->sprite_name, true);
    HideUpgrade();
    SetText(txtName, Localized(platform::format("item_name_{0}", id)));
    UpdateDescText(false);
}

// Writes the stat that matters for the slot: damage for a weapon, health for an accessory, defense
// for the rest. isDouble changes the colour and not the number, which is read from the item as it
// stands. A defense of 12 reads as the label followed by "+12", in green when isDouble is set.
void UIItemShopCellView::UpdateDescText(bool isDouble) {
    if (!item)
        return;
    // The item type's number is the index into kSlotTexts, so the order of that table must match
    // the enum. A type of 2 takes the third entry; anything outside 0 to 4 leaves the texts
    // untouched.
    const int slot = int(item->GetItemType());
    if (slot < 0 || slot >= int(std::size(kSlotTexts)))
        return;
    const int value = item->GetItemType() == eItemType::weapon      ? item->GetWeaponDamage()
                      : item->GetItemType() == eItemType::accessory ? item->GetMaxHealth()
                                                                    : item->GetDefense();
    const char* format = isDouble ? "{0} <color=#41FF00>+{1}</color>" : "{0} +{1}";
    SetText(txtProperties, platform::format(format, Localized(kSlotTexts[slot].label), value));
    SetText(itemTypeText, Localized(kSlotTexts[slot].slotName));
}

void UIItemShopCellView::Select() {
    SetActive(selectedGo, true);
}

void UIItemShopCellView::UnSelect() {
    SetActive(selectedGo, false);
}

// Keeps a share of the skill so that a long press can describe it later, then shows the icon and
// shifts the texts aside. The size is set after the sprite, so the icon ends at 160 by 160
// whatever the picture.
void UIItemShopCellView::ShowScroll(std::shared_ptr<Skill> skill) {
    scroll = std::move(skill);
    if (scroll && scroll->data)
        SetSprite(scrollIcon, "skill", scroll->data->sprite_name);
    if (platform::Image* icon = scrollIcon.get()) {
        icon->rectTransform().setSizeDelta({kScrollIconSize, kScrollIconSize});
        icon->object().setActive(true);
    }
    SetActive(scrollBg, true);
    if (platform::RectTransform* texts = textsRectTrans.get())
        texts->setAnchoredPosition({kTextsXWithScroll, texts->anchoredPosition().y});
    hasScroll = true;
}

// Undoes ShowScroll and drops the cell's share of the skill. Cells are reused from one shop to the
// next, so Open calls this first; otherwise an offer could keep the scroll of an earlier shop.
void UIItemShopCellView::HideScroll() {
    scroll.reset();
    if (platform::Image* icon = scrollIcon.get())
        icon->object().setActive(false);
    SetActive(scrollBg, false);
    if (platform::RectTransform* texts = textsRectTrans.get())
        texts->setAnchoredPosition({kTextsXWithoutScroll, texts->anchoredPosition().y});
    hasScroll = false;
}

void UIItemShopCellView::ShowNote(const std::string& note) {
    SetText(newUpgradeText, note);
    if (platform::Label* label = newUpgradeText.get())
        label->object().setActive(true);
}

void UIItemShopCellView::HideUpgrade() {
    if (platform::Label* label = newUpgradeText.get())
        label->object().setActive(false);
}

// Returns false without touching anything when the hooks are unavailable or no skill can be
// created for the id. The run is marked after both checks, so a failed attempt leaves it unmarked.
bool UIItemShopCellView::ChangeScroll(int toScrollId) {
    if (!GameDebugHooks::Available())
        return false;
    std::shared_ptr<Skill> skill = SkillRegistry::CreateSkill(toScrollId);
    if (!skill)
        return false;
    GameDebugHooks::MarkRun();
    skill->info->skillType = eSkillType::scroll;
    ShowScroll(skill);
    // The model carries the scroll the shop reserves.
    if (ItemShopChoice* shop = ShopModel(); shop && shop->scrollCell == index)
        shop->scroll = skill;
    return true;
}

// ---- the window ---------------------------------------------------------------------------

void UIItemShop::BindParts() {
    const platform::Object& o = object();
    titleText = FindPartComponent<platform::Label>(o, "TitleText");
    selectText = FindPartComponent<platform::Label>(o, "SelectText");
    helpText = FindPartComponent<platform::Label>(o, "HelpText");
    okText = FindPartComponent<platform::Label>(o, "OkText");
    statsText = FindPartComponent<platform::Label>(o, "StatsText");
    btnOk = FindPartComponent<platform::Button>(o, "BtnOk");
    btnStats = FindPartComponent<platform::Button>(o, "BtnStats");
    btnEditor = FindPartComponent<platform::Button>(o, "BtnEditor");
    bgBeforeSelection = platform::ObjectHandle(FindPart(o, "BgBeforeSelection"));
    bgAfterSelection = platform::ObjectHandle(FindPart(o, "BgAfterSelection"));
    buttonPanel = FindPartComponent<platform::RectTransform>(o, "ButtonPanel");
    // A cell missing from the template is skipped and its handles stay empty, while the others
    // keep their index. That index must equal the offer's position in the model, because the
    // release handlers pass it on as the selection.
    for (int i = 0; i < 3; ++i) {
        platform::Object* cellObject = FindPart(o, "Cell" + std::to_string(i));
        if (!cellObject)
            continue;
        UIItemShopCellView& cell = cellObject->addComponent<UIItemShopCellView>();
        cell.index = i;
        const auto cellHandle = cell.handle<UIItemShopCellView>();
        arrCellViews[size_t(i)] = cellHandle;
        // The cell, its picture and its scroll icon tell a long press from a tap.
        auto& body = cellObject->addComponent<UILongPressButtonItemCellView>();
        body.cellview = cellHandle;
        cellBtns[size_t(i)] = body.handle<UILongPressButtonItemCellView>();
        // This relies on the cell's Awake having run inside addComponent: itemBtn and scrollBtn
        // are bound there and are read straight away here.
        if (platform::Button* picture = cell.itemBtn.get()) {
            auto& button = picture->object().addComponent<UILongPressButtonItem>();
            button.cellview = cellHandle;
            itemBtns[size_t(i)] = button.handle<UILongPressButtonItem>();
        }
        if (platform::Button* icon = cell.scrollBtn.get()) {
            // The scroll button has its own class but is stored through its base type, so that
            // pictures and scroll icons can share one handle type and the same subscription code.
            auto& button = icon->object().addComponent<UILongPressButtonScroll>();
            button.cellview = cellHandle;
            scrollBtns[size_t(i)] = button.handle<UILongPressButtonItem>();
        }
    }
    // The comparison cell gets no long-press buttons and no index of its own. It stays hidden
    // until an offer is chosen through SelectCellView.
    if (platform::Object* mine = FindPart(o, "MyCell")) {
        myCellView = mine->addComponent<UIItemShopCellView>().handle<UIItemShopCellView>();
        mine->setActive(false);
    }
    OnTap(btnOk, [] {
        if (ItemShopChoice* shop = ShopModel())
            shop->OnOkClicked();
    });
    OnTap(btnStats, OpenStatsOfTheHero);
    // The upgrade editor is a developers' tool: it exists only where the hooks do.
    SetShown(btnEditor, GameDebugHooks::Available());
    OnTap(btnEditor, [] {
        // Asked again at the tap, independently of the check that decided whether the button is
        // shown. MarkRun comes before the editor opens, so the run is marked even if nothing is
        // changed there.
        if (!GameDebugHooks::Available())
            return;
        GameDebugHooks::MarkRun();
        if (IGameDebugPopups* popups = GameDebugHooks::Popups().Get())
            popups->OpenItemShopUpgradeEditor();
    });
}

void UIItemShop::Open() {
    ItemShopChoice* shop = ShopModel();
    if (!shop)
        return;
    SetText(titleText, Localized("ingame_item_shop_title"));
    SetText(selectText, Localized("ingame_item_shop_select_one"));
    SetText(okText, Localized("ingame_ok"));
    SetText(statsText, Localized("ingame_status"));
    SetText(helpText, Localized("ingame_item_shop_help"));
    // Window cells without a matching offer are hidden. With two offers, cells 0 and 1 are filled
    // and cell 2 is switched off, after its old scroll has been removed.
    for (size_t i = 0; i < arrCellViews.size(); ++i) {
        UIItemShopCellView* cell = arrCellViews[i].get();
        if (!cell)
            continue;
        cell->HideScroll();
        const bool offered = i < shop->arrCellViews.size();
        cell->object().setActive(offered);
        if (!offered)
            continue;
        cell->Init(shop->arrCellViews[i]);
        SetActive(cell->selectScrollGo, false);
        cell->UnSelect();
    }
    // The lucky dice's result on its offer.
    const ItemShopChoice::LuckyDice& dice = shop->dice;
    if (dice.cell >= 0 && dice.cell < int(arrCellViews.size()))
        if (UIItemShopCellView* cell = arrCellViews[size_t(dice.cell)].get()) {
            if (dice.roll == 2)
                cell->UpdateDescText(true);
            else if (dice.roll == 1 && dice.addedUpgradeId)
                cell->ShowNote(upgradeName(dice.addedUpgradeId));
            else if (dice.roll == 0 && dice.replacedUpgradeId)
                cell->ShowNote(dice.replacedUpgradeId == dice.newUpgradeId
                                   ? upgradeName(dice.replacedUpgradeId) + " 강화"
                                   : upgradeName(dice.replacedUpgradeId) + " >> " +
                                         upgradeName(dice.newUpgradeId));
        }
    if (shop->scroll && shop->scrollCell >= 0 && shop->scrollCell < int(arrCellViews.size()))
        if (UIItemShopCellView* cell = arrCellViews[size_t(shop->scrollCell)].get()) {
            cell->ShowScroll(shop->scroll);
            Debug::Log(platform::format("UIItemShop: a scroll on offer {0}", shop->scrollCell));
        }
    // Opening starts with no choice made: OK is hidden and the comparison is off. The button panel
    // returns to y -600, since a selection moves it down to -650.
    SetShown(btnOk, false);
    SetActive(bgBeforeSelection, true);
    SetActive(bgAfterSelection, false);
    if (UIItemShopCellView* mine = myCellView.get())
        mine->object().setActive(false);
    if (platform::RectTransform* panel = buttonPanel.get())
        panel->setAnchoredPosition(beforeSelectionButtonPos);
    ShowUIAnimation();
}

// Adds the comparison and then hands over to SelectScrollCell for the choice itself. The IsOpen
// test makes late taps harmless to the choice: once the model is confirmed, the window may still
// be sliding out, but a tap no longer changes anything.
void UIItemShop::SelectCellView(int cell) {
    ItemShopChoice* shop = ShopModel();
    GameMain* main = GameMain::instance();
    if (!shop || !shop->IsOpen() || cell < 0 || cell >= int(shop->arrCellViews.size()))
        return;
    SetActive(bgAfterSelection, true);
    SetActive(bgBeforeSelection, false);
    if (platform::RectTransform* panel = buttonPanel.get())
        panel->setAnchoredPosition(afterSelectionButtonPos);
    if (UIItemShopCellView* mine = myCellView.get()) {
        mine->object().setActive(true);
        // The offer's item type picks the equipment slot to compare with, so an offered helmet is
        // set beside the helmet the hero wears.
        if (main && main->GetCharacter())
            mine->Init(main->GetCharacter()->GetEquipment(shop->arrCellViews[size_t(cell)]->GetItemType()));
    }
    SelectScrollCell(cell);
}

// The common end of both ways to select, and the place where the model learns the choice. Reached
// from the scroll icon, it leaves the background, the panel position and the comparison as they
// were.
void UIItemShop::SelectScrollCell(int cell) {
    ItemShopChoice* shop = ShopModel();
    if (!shop || !shop->IsOpen() || cell < 0 || cell >= int(shop->arrCellViews.size()))
        return;
    // The old highlight is cleared on all cells first, so a second choice replaces the first
    // instead of adding to it.
    for (const auto& handle : arrCellViews)
        if (UIItemShopCellView* view = handle.get()) {
            SetActive(view->selectScrollGo, false);
            view->UnSelect();
        }
    shop->SelectCellView(cell);
    UIItemShopCellView* view = arrCellViews[size_t(cell)].get();
    if (view) {
        view->Select();
        // The scroll marker appears when the chosen offer is the one carrying the scroll. With the
        // scroll on offer 1, choosing 1 shows the marker and choosing 0 leaves it off.
        SetActive(view->selectScrollGo, shop->scroll && shop->scrollCell == cell && view->hasScroll);
    }
    SetShown(btnOk, true);
    Debug::Log(platform::format("UIItemShop: offer {0} selected", cell));
}

void UIItemShop::Close() {
    // The layout is reset in the callback and not here, so the cells keep their look when the
    // slide starts. The callback holds a handle because the window may be gone by the time it
    // runs.
    HideUIAnimation([self = handle<UIItemShop>()] {
        if (UIItemShop* shop = self.get())
            shop->OnClosed();
    });
}

void UIItemShop::OnClosed() {
    SetActive(bgAfterSelection, false);
    SetActive(bgBeforeSelection, true);
    if (UIItemShopCellView* mine = myCellView.get())
        mine->object().setActive(false);
    if (platform::RectTransform* panel = buttonPanel.get())
        panel->setAnchoredPosition(beforeSelectionButtonPos);
    for (const auto& handle : arrCellViews)
        if (UIItemShopCellView* view = handle.get())
            view->HideScroll();
}

void UIItemShop::OnEnable() {
    OnDisable(); // never subscribed twice
    auto self = handle<UIItemShop>();
    for (size_t i = 0; i < listening.size(); ++i) {
        // The handles are copied next to their subscription ids, so OnDisable removes each id from
        // the very button that issued it, even if the window's own arrays have changed since.
        Listening& l = listening[i];
        l.item = itemBtns[i];
        l.scroll = scrollBtns[i];
        l.cell = cellBtns[i];
        l.item.with([&](UILongPressButtonItem& b) {
            l.itemLong = b.onLongPressCustom.add([self](UIItemShopCellView& cell) {
                self.with([&](UIItemShop& shop) { shop.ItemLongPressHandler(cell); });
            });
            l.itemRelease = b.onReleaseCustom.add([self](bool wasLong, UIItemShopCellView& cell) {
                self.with([&](UIItemShop& shop) { shop.ItemLongPressReleaseHandler(wasLong, cell); });
            });
        });
        l.scroll.with([&](UILongPressButtonItem& b) {
            l.scrollLong = b.onLongPressCustom.add([self](UIItemShopCellView& cell) {
                self.with([&](UIItemShop& shop) { shop.ScrollLongPressHandler(cell); });
            });
            l.scrollRelease = b.onReleaseCustom.add([self](bool wasLong, UIItemShopCellView& cell) {
                self.with([&](UIItemShop& shop) { shop.ScrollButtonReleaseHandler(wasLong, cell); });
            });
        });
        // The cell body is subscribed for its release alone. Its class raises just the base's long
        // press, so there is no custom long-press event to listen to here.
        l.cell.with([&](UILongPressButtonItemCellView& b) {
            l.cellRelease = b.onReleaseCustom.add([self](bool wasLong, UIItemShopCellView& cell) {
                self.with([&](UIItemShop& shop) { shop.CellViewLongPressReleaseHandler(wasLong, cell); });
            });
        });
    }
}

void UIItemShop::OnDisable() {
    for (Listening& l : listening) {
        l.item.with([&](UILongPressButtonItem& b) {
            b.onLongPressCustom.remove(l.itemLong);
            b.onReleaseCustom.remove(l.itemRelease);
        });
        l.scroll.with([&](UILongPressButtonItem& b) {
            b.onLongPressCustom.remove(l.scrollLong);
            b.onReleaseCustom.remove(l.scrollRelease);
        });
        l.cell.with([&](UILongPressButtonItemCellView& b) { b.onReleaseCustom.remove(l.cellRelease); });
        // Clearing the entry forgets the handles together with the ids, so a repeated OnDisable,
        // such as the one at the start of OnEnable, has nothing left to remove.
        l = {};
    }
}

// Opens the comparison panel at the pointer's height; the horizontal position is not passed on,
// unlike for the scroll's description. The hero is needed because the panel sets the offer against
// what he wears.
void UIItemShop::ItemLongPressHandler(UIItemShopCellView& cellView) {
    ItemShopChoice* shop = ShopModel();
    GameMain* main = GameMain::instance();
    IPopupPanels* panels = IPopupPanels::Installed().Get();
    if (!shop || !shop->IsOpen() || !main || !main->GetCharacter() || !panels || !cellView.item)
        return;
    const platform::Vector2 p = PointerOnCanvas(cellView.object());
    panels->OpenItemCompare(cellView.item, *main->GetCharacter(), p.y);
    Debug::Log(platform::format("UIItemShop: offer {0} beside the item worn", cellView.index));
}

void UIItemShop::ScrollLongPressHandler(UIItemShopCellView& cellView) {
    ItemShopChoice* shop = ShopModel();
    IPopupPanels* panels = IPopupPanels::Installed().Get();
    if (!shop || !shop->IsOpen() || !panels || !cellView.scroll)
        return;
    const platform::Vector2 p = PointerOnCanvas(cellView.object());
    panels->OpenScrollDetail(*cellView.scroll, p.x, p.y);
    Debug::Log(platform::format("UIItemShop: the scroll of offer {0} described", cellView.index));
}

// A short press selects with the comparison. After a long press the panel is closed without asking
// whether the shop is still open, because the model may have been confirmed while the finger was
// down and the panel must not stay behind.
void UIItemShop::ItemLongPressReleaseHandler(bool wasLongPress, UIItemShopCellView& cellView) {
    if (!wasLongPress) {
        SelectCellView(cellView.index);
        return;
    }
    if (IPopupPanels* panels = IPopupPanels::Installed().Get())
        panels->CloseItemDetail();
    Debug::Log("UIItemShop: the comparison closed");
}

// Same split as for the picture, but a short press goes to SelectScrollCell, which leaves the
// comparison out.
void UIItemShop::ScrollButtonReleaseHandler(bool wasLongPress, UIItemShopCellView& cellView) {
    if (!wasLongPress) {
        SelectScrollCell(cellView.index);
        return;
    }
    if (IPopupPanels* panels = IPopupPanels::Installed().Get())
        panels->CloseScrollDetail();
    Debug::Log("UIItemShop: the scroll's description closed");
}

// Holding the cell's body opens no panel, so the end of a long press has nothing to close and does
// not select either.
void UIItemShop::CellViewLongPressReleaseHandler(bool wasLongPress, UIItemShopCellView& cellView) {
    if (!wasLongPress)
        SelectCellView(cellView.index);
}

// Returns an empty handle when the shop has no scroll or its cell number lies outside 0 to 2. The
// handle may also be empty when the template lacked that cell.
platform::Handle<UIItemShopCellView> UIItemShop::GetItemWithScrollCellView() const {
    ItemShopChoice* shop = ShopModel();
    if (!shop || !shop->scroll || shop->scrollCell < 0 || shop->scrollCell >= int(arrCellViews.size()))
        return {};
    return arrCellViews[size_t(shop->scrollCell)];
}

} // namespace morvane
