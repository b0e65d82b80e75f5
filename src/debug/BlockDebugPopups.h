#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

class BlockBehaviour;

// One kind the change-to-other popup offers.
class UIDebugPopupChangeToOtherCellView : public platform::Component {
public:
    enum class eChangeBlockType : int {
        none = -1,
        coin = 0,
        potion = 1,
        shield = 2,
        sword = 3,
        arrow = 4,
        chain = 5,
        broken_sword = 6,
        broken_shield = 7,
        acidic_potion = 8,
        explosion_potion = 9,
        magic_sword = 10,
        enemy = 11,
        trophy = 12,
        mana_potion = 13,
        pumpkin = 14,
    };

    eChangeBlockType changeBlockType = eChangeBlockType::none;
    platform::ObjectHandle selectedGo;
    platform::Handle<platform::Button> btn;

    void Select();
    void UnSelect();
};

// Turns one block of the board into another ordinary kind, then saves the run.
class UIDebugPopupChangeToOther : public platform::Component {
public:
    using eChangeBlockType = UIDebugPopupChangeToOtherCellView::eChangeBlockType;

    platform::ObjectHandle dimGo, mainGo;
    platform::Handle<platform::Button> btnOk;
    std::vector<platform::Handle<UIDebugPopupChangeToOtherCellView>> cellviews;
    platform::Handle<BlockBehaviour> targetBlockBehaviour;
    platform::Handle<platform::Image> imgTargetBlock;
    std::function<void()> onClose;
    platform::Handle<UIDebugPopupChangeToOtherCellView> SelectedCellView;

    static UIDebugPopupChangeToOther& Build(platform::Object& parent);
    void Open(BlockBehaviour& behaviour);
    void OnOk();
    void Close();
    // The tapped cell becomes the only one selected.
    void OnSelectCell(UIDebugPopupChangeToOtherCellView& cell);
    bool IsOpen() const;

    // The block's conversion to the kind; none and an unknown kind change nothing.
    static void Convert(BlockBehaviour& block, eChangeBlockType kind);
};

// One special enemy of a list: picture, name and description (red for the hero race's mortal
// enemy), built for the race of the hero at set-up.
class UIDebugPopupSpecialEnemyCellView : public platform::Component {
public:
    platform::Handle<platform::Image> icon;
    platform::Handle<platform::Label> nameText, descText;
    platform::Handle<platform::Button> btn;
    int id = -1;
    platform::ObjectHandle selectGo;

    // The change-to-special list puts the name into the description.
    void Init(int enemyId, bool formatDescWithName);
    void Select();
    void UnSelect();
};

// What the two special-enemy popups share: the list, built once per screen, and the confirm
// button that shows once a row is chosen.
class UIDebugPopupSpecialEnemyList : public platform::Component {
public:
    platform::ObjectHandle content;
    platform::Handle<platform::Button> btnOK;
    int selectedSpecialEnemyId = -1;
    platform::ObjectHandle mainGo, dimGo;
    std::vector<platform::Handle<UIDebugPopupSpecialEnemyCellView>> cellviews;

    void Init();
    void Open();
    bool IsOpen() const;

protected:
    static void Lay(UIDebugPopupSpecialEnemyList& popup, platform::Object& root, const char* title);
    virtual bool FormatsDescWithName() const = 0;
    virtual void OnSelectRow(UIDebugPopupSpecialEnemyCellView& row);
    // The confirm button.
    virtual void Close() = 0;
    void SelectOnly(UIDebugPopupSpecialEnemyCellView& row);
    void Hide();
};

// Turns a regular enemy into the chosen special enemy; the board and the game are saved.
class UIDebugPopupChangeToSpecial : public UIDebugPopupSpecialEnemyList {
public:
    platform::Handle<BlockBehaviour> targetBlockBehaviour;

    static UIDebugPopupChangeToSpecial& Build(platform::Object& parent);
    void Open(BlockBehaviour& target);
    void Close() override;

protected:
    bool FormatsDescWithName() const override { return true; }
};

// Chooses the waiting special enemy: every tap on a row makes that kind the one waiting.
class UIDebugPopupChangeWaitingSpecialEnemy : public UIDebugPopupSpecialEnemyList {
public:
    static UIDebugPopupChangeWaitingSpecialEnemy& Build(platform::Object& parent);
    void Close() override;

protected:
    bool FormatsDescWithName() const override { return false; }
    void OnSelectRow(UIDebugPopupSpecialEnemyCellView& row) override;
};

} // namespace morvane
