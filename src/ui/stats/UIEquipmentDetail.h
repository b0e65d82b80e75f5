#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "foundation/core/ItemEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

class Character;
class IItem;

// One slot of the stats popup: the icon of the item worn for its item type.
class UIEquipmentSlot : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Button> btn;
    platform::ObjectHandle selectedGo;
    platform::Handle<platform::Image> icon;
    eItemType itemType = eItemType::none;
    std::shared_ptr<IItem> item;
    eUpgradeType upgradeType = eUpgradeType(0);
    platform::Handle<platform::Label> debugText;

    void Init(std::shared_ptr<IItem> shown);
    void Select();
    void UnSelect();
};

// The five slots, helmet to accessory, and the tapped one reported.
class UIEquipmentSlotController : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    std::array<platform::Handle<UIEquipmentSlot>, 5> uiEquipmentSlots;
    std::function<void(UIEquipmentSlot&)> onSelect;

    // The slots' own components are built after the controller's: found when it wakes.
    void Awake() override;
    void Init();
    void Equip(const std::shared_ptr<IItem>& item);

private:
    std::array<platform::ObjectHandle, 5> slotObjects;
};

// The panel describing an item alone, or the item worn beside an offered one.
class UIEquipmentDetail : public platform::Component {
public:
    // How far above the given height Reposition puts the panel.
    static constexpr float kLift = 10.0f;
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Button> btnClose;
    platform::ObjectHandle mainGo;
    platform::Handle<platform::Image> equipmentIcon;
    platform::Handle<platform::Label> txtName, txtBaseStat, txtUpgrades;
    platform::ObjectHandle compareGo;
    platform::Handle<platform::Image> compareEquipmentIcon;
    platform::Handle<platform::Label> txtCompareName, txtCompareBaseStat, txtCompareUpgrades;
    platform::Handle<platform::Label> myItemIdText, compareItemIdText;
    std::shared_ptr<IItem> myItem, compareItem;
    int myBaseStat = 0;

    void Open(const std::shared_ptr<IItem>& item);
    void OpenCompare(const std::shared_ptr<IItem>& compare, const Character& character);
    // At height y + 10, keeping the panel's x.
    void Reposition(const platform::Vector2& localPosition);
    void FixReposition(const platform::Vector2& localPosition);
    void Close();
    bool IsShown() const;

private:
    void DisplayMyItem(const std::shared_ptr<IItem>& item);
    void DisplayCompareItem(const std::shared_ptr<IItem>& compare);
};

// An item's base statistic as its slot names it: label and saved value; false outside 0 to 4.
bool ItemBaseStat(const IItem& item, std::string& label, int& value);
// One line a upgrade, in the item's order: "name +value".
std::string ItemUpgradeLines(const IItem& item);

} // namespace morvane
