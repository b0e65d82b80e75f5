#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/core/ItemEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

class IItem;
class Upgrade;
class UIItemShopCellView;

// One upgrade kind of the editor, with its fixed developer label.
class UIDebugItemShopUpgradeCellView : public platform::Component {
public:
    static const std::array<const char*, 19> arrUpgradeNames;

    eUpgradeType upgradeType = eUpgradeType::None;
    platform::Handle<platform::Button> btn;
    platform::Handle<platform::Label> text;
    platform::Handle<platform::Image> _image;

    void Init();
    void Select();
    void UnSelect();
};

// The item shop's upgrade editor: a kind is chosen and handed to the shop's add, modify or
// remove, each of which closes it. It does not pause anything itself: the shop around it does.
class UIDebugItemShopUpgradeEditor : public platform::Component {
public:
    std::vector<platform::Handle<UIDebugItemShopUpgradeCellView>> cellViews;
    platform::ObjectHandle mainGo;
    platform::Handle<platform::Button> btnAdd, btnModify, btnRemove, btnClose;
    eUpgradeType selectedUpgradeType = eUpgradeType::None;
    std::function<void(eUpgradeType)> onAdd, onModify;
    std::function<void()> onRemove;

    static UIDebugItemShopUpgradeEditor& Build(platform::Object& parent);
    void Init();
    void Open();
    void Close();
    void UnSelectAllCellViews();
    void OnSelectCell(UIDebugItemShopUpgradeCellView& cell);
    void OnAdd();
    void OnModify();
    void OnRemove();
    bool IsOpen() const;

private:
    bool initialised = false;
};

// The shop's three actions on its selected offer, as the editor's callbacks: add puts one
// new upgrade of the kind on the offer, modify swaps the last added (or the lucky dice's
// changed) upgrade for the kind, remove takes the last added back.
class ItemShopUpgradeEdits {
public:
    void Add(eUpgradeType kind);
    void Modify(eUpgradeType kind);
    void Remove();

private:
    struct Selected {
        UIItemShopCellView* cell = nullptr;
        std::shared_ptr<IItem> item;
    };
    static Selected SelectedOffer();
    void AddUpgrade(UIItemShopCellView& cell, const std::shared_ptr<IItem>& item,
                    std::shared_ptr<Upgrade> added);
    void TakeBack(UIItemShopCellView& cell, const std::shared_ptr<IItem>& item);
    std::shared_ptr<Upgrade> LastAdded(const std::shared_ptr<IItem>& item) const;

    // Per offer: the offers are new items at every opening, so an old entry never matches.
    std::map<std::weak_ptr<IItem>, std::shared_ptr<Upgrade>, std::owner_less<std::weak_ptr<IItem>>>
        lastAddUpgrade;
};

// One row of the upgrade history: when, where, what and how much.
class UIDebugPopupUpgradeHistoryCellView : public platform::Component {
public:
    platform::Handle<platform::Label> whenText, whereText, whatText, howText;
    void Init(int when, const std::string& where, const std::string& what, float how);
};

// Twenty fresh rows at each opening; they go when it closes.
class UIDebugPopupUpgradeHistory : public platform::Component {
public:
    static constexpr int kRows = 20;

    platform::ObjectHandle content;
    platform::Handle<platform::Button> btnOK;
    platform::ObjectHandle mainGo, dimGo;

    static UIDebugPopupUpgradeHistory& Build(platform::Object& parent);
    void Open();
    void Close();
    bool IsOpen() const;
    int RowCount() const;
};

} // namespace morvane
