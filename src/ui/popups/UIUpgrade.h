#pragma once
#include <array>
#include <memory>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "ui/popups/UIPopup.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
} // namespace morvane::platform

namespace morvane {

class IItem;
class UpgradeChoice;
struct UpgradeData;

// One upgrade offer: the item's picture, the upgrade's icon, name and description.
class UIUpgradeCellView : public platform::Component {
public:
    int index = 0;
    platform::Handle<platform::Button> longPressButton;
    platform::ObjectHandle selectedGo;
    platform::Handle<platform::Image> iconItem, icon;
    platform::Handle<platform::Label> txtName, txtDesc;
    std::shared_ptr<IItem> item;
    std::shared_ptr<const UpgradeData> upgradeData;

    void Awake() override;
    void Init(std::shared_ptr<IItem> offered, std::shared_ptr<const UpgradeData> row);
    void Select();
    void UnSelect();
};

// The upgrade choice's window over its model: four offers (fewer when the tables hold fewer),
// one pick, OK while one is picked.
class UIUpgrade : public UIPopup {
public:
    platform::Handle<platform::Label> titleText, selectText, helpText, okText, statsText;
    platform::Handle<platform::Button> btnOk, btnStats;
    std::array<platform::Handle<UIUpgradeCellView>, 4> arrCellViews;

    void Open();
    // A tap: selects the offer, or clears the selection when it was the selected one.
    void SelectCellView(int cell);
    void Close();

protected:
    void BindParts() override;

private:
    void ShowSelection();
};

// The game screen's upgrade model, or null.
UpgradeChoice* UpgradeModel();

} // namespace morvane
