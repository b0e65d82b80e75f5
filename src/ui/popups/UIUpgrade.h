#pragma once
#include <array>
#include <memory>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"
#include "platform/ui/Listeners.h"
#include "ui/UILongPressButton.h"
#include "ui/popups/UIPopup.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
} // namespace morvane::platform

namespace morvane {

class IItem;
class UpgradeChoice;
class UIUpgradeCellView;
struct UpgradeData;

// An upgrade offer's press area, holding its cell.
class UILongPressButtonUpgrade : public UILongPressButtonOfCell<UIUpgradeCellView> {};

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
    std::array<platform::Handle<UILongPressButtonUpgrade>, 4> pressAreas;

    // Where a long press shows a cell's item, beside the cell.
    static platform::Vector2 DetailPoint(int index);

    void Open();
    // A tap: selects the offer, or clears the selection when it was the selected one.
    void SelectCellView(int cell);
    void Close();

    // A long press shows the cell's item beside it until the press ends; a short one selects.
    void LongPressHandler(UIUpgradeCellView& cellView);
    void ReleaseHandler(bool wasLongPress, UIUpgradeCellView& cellView);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void BindParts() override;

private:
    void ShowSelection();
    struct Listening {
        platform::Handle<UILongPressButtonUpgrade> button;
        int longPress = 0, release = 0;
    };
    std::array<Listening, 4> listening;
};

// The game screen's upgrade model, or null.
UpgradeChoice* UpgradeModel();

} // namespace morvane
