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
class RectTransform;
} // namespace morvane::platform

namespace morvane {

class Character;
class IItem;
class ItemShopChoice;
class Skill;
class UIItemShopCellView;

// The long-press buttons of an offer, each holding its offer cell: the item picture, the whole
// cell (which raises only the base's long press) and the scroll icon.
class UILongPressButtonItem : public UILongPressButtonOfCell<UIItemShopCellView> {};

class UILongPressButtonItemCellView : public UILongPressButtonOfCell<UIItemShopCellView> {
protected:
    void RaiseLongPress() override { onLongPress.invoke(); }
};

class UILongPressButtonScroll : public UILongPressButtonItem {};

// One offer of the shop (or, as the comparison cell, the item the hero wears in its slot): its
// picture, name, stat line, slot and id, the scroll it may carry and the lucky dice's note.
class UIItemShopCellView : public platform::Component {
public:
    int index = 0;
    platform::Handle<platform::Label> staticEquippedText; // the comparison cell's only
    platform::Handle<platform::Button> longPressButton;   // the whole cell
    platform::ObjectHandle selectedGo;
    platform::Handle<platform::Image> img;
    platform::Handle<platform::Button> itemBtn;
    platform::Handle<platform::Label> txtName, txtProperties, itemTypeText, idText;
    platform::ObjectHandle scrollBg;
    platform::Handle<platform::Image> scrollIcon;
    platform::Handle<platform::Button> scrollBtn;
    platform::ObjectHandle selectScrollGo;
    platform::Handle<platform::RectTransform> textsRectTrans;
    platform::Handle<platform::Label> newUpgradeText;
    std::shared_ptr<IItem> item;
    std::shared_ptr<Skill> scroll;
    bool hasScroll = false;

    void Awake() override;

    void Init(std::shared_ptr<IItem> offered);
    void UpdateDescText(bool isDouble);
    void Select();
    void UnSelect();
    void ShowScroll(std::shared_ptr<Skill> skill);
    void HideScroll();
    void ShowNote(const std::string& text);
    void HideUpgrade();
    // The developers' scroll change on the cell that carries the scroll; development builds
    // only, and it marks the run.
    bool ChangeScroll(int toScrollId);
};

// The item shop's window over the shop's model: the three offers, the comparison with what the
// hero wears, OK once an offer is chosen. The model draws, chooses and closes; the window
// shows it and turns taps into the model's calls.
class UIItemShop : public UIPopup {
public:
    platform::Handle<platform::Label> titleText, selectText, okText, statsText, helpText;
    platform::Handle<platform::Button> btnOk, btnStats, btnEditor;
    std::array<platform::Handle<UIItemShopCellView>, 3> arrCellViews;
    platform::Handle<UIItemShopCellView> myCellView;
    std::array<platform::Handle<UILongPressButtonItem>, 3> itemBtns, scrollBtns;
    std::array<platform::Handle<UILongPressButtonItemCellView>, 3> cellBtns;
    platform::ObjectHandle bgBeforeSelection, bgAfterSelection;
    platform::Handle<platform::RectTransform> buttonPanel;
    platform::Vector2 beforeSelectionButtonPos{0, -600};
    platform::Vector2 afterSelectionButtonPos{0, -650};

    // The window shows the shop's model just opened.
    void Open();
    // An offer tapped: the comparison shows and OK appears.
    void SelectCellView(int cell);
    // The scroll icon tapped: the offer is chosen without the comparison.
    void SelectScrollCell(int cell);
    // The model has been confirmed: the window slides out.
    void Close();
    platform::Handle<UIItemShopCellView> GetItemWithScrollCellView() const;

    // The offers' long presses: held on the picture, the offer beside the item worn; held on
    // the scroll, the scroll's description; each at the pointer, until the press ends. A short
    // press selects, as a tap does.
    void ItemLongPressHandler(UIItemShopCellView& cellView);
    void ScrollLongPressHandler(UIItemShopCellView& cellView);
    void ItemLongPressReleaseHandler(bool wasLongPress, UIItemShopCellView& cellView);
    void ScrollButtonReleaseHandler(bool wasLongPress, UIItemShopCellView& cellView);
    void CellViewLongPressReleaseHandler(bool wasLongPress, UIItemShopCellView& cellView);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void BindParts() override;

private:
    void OnClosed();
    struct Listening {
        platform::Handle<UILongPressButtonItem> item, scroll;
        platform::Handle<UILongPressButtonItemCellView> cell;
        int itemLong = 0, itemRelease = 0, scrollLong = 0, scrollRelease = 0, cellRelease = 0;
    };
    std::array<Listening, 3> listening;
};

// The pointer as a point of the canvas that `on` lies on (its centre the origin), where the
// panels of a long press open.
platform::Vector2 PointerOnCanvas(const platform::Object& on);

// The game screen's shop model and hero, or null.
ItemShopChoice* ShopModel();

} // namespace morvane
