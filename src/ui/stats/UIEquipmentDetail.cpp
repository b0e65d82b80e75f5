/*
 * Describes items in two ways: as icons in the five equipment slots, and as a panel with name,
 * base statistic and upgrades. The slot controller finds its slots in Awake, hooks their buttons
 * in Init, which must therefore come later, and lets Equip send an item to the slot of its type; a
 * tap goes out through onSelect. The detail panel shows one item through Open, or the worn one
 * beside an offered one through OpenCompare. In a comparison the worn item is displayed first,
 * because its base statistic decides the colour of the other's.
 */
#include "ui/stats/UIEquipmentDetail.h"

#include "foundation/core/Debug.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/data/DataManager.h"
#include "game/GameDebugHooks.h"
#include "hero/Character.h"
#include "hero/items/IItem.h"
#include "hero/upgrades/Upgrade.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/services/Templates.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/UiBinding.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {
namespace {

// Field names in the template, paired by index with slotObjects. Build runs over that array's
// size, so the two must stay equally long and in the same order.
constexpr const char* kSlotNames[] = {"helmet", "armor", "weapon", "shield", "accessory"};

// An id without a row leaves the icon showing what it showed before.
void showIcon(const platform::Handle<platform::Image>& icon, int itemId) {
    if (auto row = DataManager::Instance().TryGetItemData(itemId))
        SetSprite(icon, "item", row->sprite_name);
}

std::string itemName(int itemId) {
    return Localized(platform::format("item_name_{0}", itemId));
}

} // namespace

// Writes label and value only when it returns true, so callers must test the result before using
// them. Helmet, armor and shield share the defense value and its label; a weapon gives its damage,
// an accessory its health. An item without info gives false as well.
bool ItemBaseStat(const IItem& item, std::string& label, int& value) {
    const std::shared_ptr<ItemInfo>& info = item.ItemInfo();
    if (!info)
        return false;
    switch (item.GetItemType()) {
    case eItemType::weapon:
        label = Localized("ingame_item_shop_weapon_damage");
        value = info->damage;
        return true;
    case eItemType::accessory:
        label = Localized("ingame_item_shop_max_health");
        value = info->health;
        return true;
    case eItemType::helmet:
    case eItemType::armor:
    case eItemType::shield:
        label = Localized("ingame_item_shop_max_armor");
        value = info->defense;
        return true;
    default:
        return false;
    }
}

// Entries that are null or have no info are skipped. Each line ends in a line break, the last one
// too, and an item without upgrades gives an empty text. An upgrade with val 3 reads as its name
// followed by " +3".
std::string ItemUpgradeLines(const IItem& item) {
    std::string lines;
    for (const auto& upgrade : item.GetUpgrades())
        if (upgrade && upgrade->info)
            lines += Localized(platform::format("upgrade_display_name_{0}", upgrade->info->id)) + " +" +
                     platform::format("{0}", upgrade->info->val) + "\n";
    return lines;
}

// ---- slots --------------------------------------------------------------------------------

void UIEquipmentSlot::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIEquipmentSlot& s = target.addComponent<UIEquipmentSlot>();
    s.btn = BindComponent<platform::Button>(f, "btn");
    s.selectedGo = BindObject(f, "selectedGo");
    s.icon = BindComponent<platform::Image>(f, "icon");
    s.debugText = BindComponent<platform::Label>(f, "debugText");
    // Equip matches items against this type. A template that doesn't set it leaves the slot at
    // none.
    s.itemType = eItemType(f.getInt("itemType", int(eItemType::none)));
    s.upgradeType = eUpgradeType(f.getInt("upgradeType", 0));
    // The item's id is a developers' aid.
    SetShown(s.debugText, GameDebugHooks::Available());
    s.UnSelect();
}

void UIEquipmentSlot::Init(std::shared_ptr<IItem> shown) {
    // The item is stored before the test, so passing null does empty the slot's item, though the
    // icon and debug text stay as they were.
    item = std::move(shown);
    if (!item || !item->ItemInfo())
        return;
    const int id = item->ItemInfo()->id;
    std::string spriteName;
    if (auto row = DataManager::Instance().TryGetItemData(id))
        spriteName = row->sprite_name;
    SetSprite(icon, "item", spriteName);
    // Reports an icon left without a sprite, with the id and the sprite name needed to find the
    // data at fault. The slot keeps its item either way.
    if (platform::Image* image = icon.get(); image && !image->sprite())
        Debug::LogError(platform::format("id: {0}, sprite_name: {1}", id, spriteName));
    SetText(debugText, std::to_string(id) + "\n");
}

void UIEquipmentSlot::Select() {
    SetActive(selectedGo, true);
}

void UIEquipmentSlot::UnSelect() {
    SetActive(selectedGo, false);
}

void UIEquipmentSlotController::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIEquipmentSlotController& c = target.addComponent<UIEquipmentSlotController>();
    for (size_t i = 0; i < c.slotObjects.size(); ++i)
        c.slotObjects[i] = BindObject(f, kSlotNames[i]);
}

void UIEquipmentSlotController::Awake() {
    // A slot handle that is already set is kept. One whose object or component isn't found stays
    // empty, and the loops in Init and Equip pass over it.
    for (size_t i = 0; i < slotObjects.size(); ++i)
        if (platform::Object* o = slotObjects[i].get(); o && !uiEquipmentSlots[i])
            uiEquipmentSlots[i] = o->component<UIEquipmentSlot>();
}

// Meant to run once, after Awake: earlier the slots are still empty and no button is hooked, and
// each further call adds another handler to every button. The handlers hold handles, so a tap
// after the controller or slot is gone is ignored. onSelect is read at the tap, not here, so it
// may be set or replaced later.
void UIEquipmentSlotController::Init() {
    auto self = handle<UIEquipmentSlotController>();
    for (const auto& slot : uiEquipmentSlots)
        if (UIEquipmentSlot* s = slot.get())
            if (platform::Button* b = s->btn.get())
                b->onClick().add([self, slot] {
                    UIEquipmentSlotController* controller = self.get();
                    UIEquipmentSlot* tapped = slot.get();
                    if (controller && tapped && controller->onSelect)
                        controller->onSelect(*tapped);
                });
}

// The first slot whose type matches takes the item and the search ends there. A null item, or one
// whose type has no slot, changes nothing.
void UIEquipmentSlotController::Equip(const std::shared_ptr<IItem>& item) {
    if (!item)
        return;
    for (const auto& slot : uiEquipmentSlots)
        if (UIEquipmentSlot* s = slot.get(); s && s->itemType == item->GetItemType()) {
            s->Init(item);
            return;
        }
}

// ---- detail -------------------------------------------------------------------------------

void UIEquipmentDetail::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIEquipmentDetail& d = target.addComponent<UIEquipmentDetail>();
    d.btnClose = BindComponent<platform::Button>(f, "btnClose");
    d.mainGo = BindObject(f, "mainGo");
    d.equipmentIcon = BindComponent<platform::Image>(f, "equipmentIcon");
    d.txtName = BindComponent<platform::Label>(f, "txtName");
    d.txtBaseStat = BindComponent<platform::Label>(f, "txtBaseStat");
    d.txtUpgrades = BindComponent<platform::Label>(f, "txtUpgrades");
    d.compareGo = BindObject(f, "compareGo");
    d.compareEquipmentIcon = BindComponent<platform::Image>(f, "compareEquipmentIcon");
    d.txtCompareName = BindComponent<platform::Label>(f, "txtCompareName");
    d.txtCompareBaseStat = BindComponent<platform::Label>(f, "txtCompareBaseStat");
    d.txtCompareUpgrades = BindComponent<platform::Label>(f, "txtCompareUpgrades");
    d.myItemIdText = BindComponent<platform::Label>(f, "myItemIdText");
    d.compareItemIdText = BindComponent<platform::Label>(f, "compareItemIdText");
    if (platform::Button* b = d.btnClose.get())
        b->onClick().add([self = d.handle<UIEquipmentDetail>()] {
            self.with([](UIEquipmentDetail& panel) { panel.Close(); });
        });
    // The button is switched apart from mainGo here and in Close. The comparison half is left
    // alone, since Open and OpenCompare each set it.
    SetActive(d.mainGo, false);
    SetShown(d.btnClose, false);
}

// Without an item or its info it returns before touching anything, so it neither fills nor opens
// the panel. Open with such an item therefore leaves a closed panel closed.
void UIEquipmentDetail::DisplayMyItem(const std::shared_ptr<IItem>& item) {
    if (!item || !item->ItemInfo())
        return;
    const int id = item->ItemInfo()->id;
    SetText(myItemIdText, std::to_string(id));
    SetShown(btnClose, true);
    showIcon(equipmentIcon, id);
    SetText(txtName, itemName(id));
    std::string label;
    int value = 0;
    if (ItemBaseStat(*item, label, value)) {
        SetText(txtBaseStat, platform::format("{0} +{1}", label, value));
        // Kept for DisplayCompareItem, which measures the offered item against it.
        myBaseStat = value;
    }
    SetText(txtUpgrades, ItemUpgradeLines(*item));
    SetActive(mainGo, true);
}

// The comparison half and the close button are shown before the item is tested, so they appear
// even when it has no info to fill in.
void UIEquipmentDetail::DisplayCompareItem(const std::shared_ptr<IItem>& compare) {
    SetActive(compareGo, true);
    SetShown(btnClose, true);
    if (!compare || !compare->ItemInfo())
        return;
    const int id = compare->ItemInfo()->id;
    SetText(compareItemIdText, std::to_string(id));
    showIcon(compareEquipmentIcon, id);
    SetText(txtCompareName, itemName(id));
    std::string label;
    int value = 0;
    // Green marks a strictly higher value, and the text shows the value itself, not the
    // difference. With 10 worn, an offered 12 reads as a green +12, while 10 or 8 stays plain.
    if (ItemBaseStat(*compare, label, value))
        SetText(txtCompareBaseStat,
                platform::format(value > myBaseStat ? "{0} <color=#41FF00>+{1}</color>" : "{0} +{1}", label,
                                 value));
    SetText(txtCompareUpgrades, ItemUpgradeLines(*compare));
}

void UIEquipmentDetail::Open(const std::shared_ptr<IItem>& item) {
    DisplayMyItem(item);
    // Hides the half that an earlier OpenCompare may have left showing.
    SetActive(compareGo, false);
}

void UIEquipmentDetail::OpenCompare(const std::shared_ptr<IItem>& compare, const Character& character) {
    if (!compare)
        return;
    // Looks up what the character wears for the offered item's type, so a helmet is set against a
    // helmet. The result may be null when nothing is worn.
    myItem = character.GetEquipment(compare->GetItemType());
    DisplayMyItem(myItem);
    compareItem = compare;
    DisplayCompareItem(compare);
    // Needed when nothing is worn: DisplayMyItem then returns early without showing mainGo, and
    // the offered item would stay hidden with it.
    SetActive(mainGo, true);
}

// For a y of 200 the panel lands at 210. Its x is read back from the transform, so it depends on
// what FixReposition or Close last set.
void UIEquipmentDetail::Reposition(const platform::Vector2& localPosition) {
    if (platform::RectTransform* rect = object().getComponent<platform::RectTransform>())
        rect->setAnchoredPosition({rect->anchoredPosition().x, localPosition.y + kLift});
}

// Sets both coordinates exactly as given, with no lift.
void UIEquipmentDetail::FixReposition(const platform::Vector2& localPosition) {
    if (platform::RectTransform* rect = object().getComponent<platform::RectTransform>())
        rect->setAnchoredPosition(localPosition);
}

void UIEquipmentDetail::Close() {
    // Back to the origin, so that an x set through FixReposition doesn't carry over into the next
    // Reposition, which would keep it.
    FixReposition({0.0f, 0.0f});
    SetActive(mainGo, false);
    SetShown(btnClose, false);
}

// Asks for the state within the hierarchy, so a panel inside a hidden popup doesn't count as shown
// even if its own mainGo is still switched on. A missing mainGo counts as not shown.
bool UIEquipmentDetail::IsShown() const {
    const platform::Object* panel = mainGo.get();
    return panel && panel->activeInHierarchy();
}

} // namespace morvane
