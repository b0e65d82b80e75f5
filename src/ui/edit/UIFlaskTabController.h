#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/records/EventParams.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "ui/edit/EditPieces.h"

namespace morvane::platform {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Label;
class Object;
class RectTransform;
} // namespace morvane::platform

namespace morvane {

struct FlaskData;
class Edit_UIFlaskCell;
class UIFlaskDraggable;

// The drop target inside a flask cell: it judges a dragged piece let go over it.
class UIFlaskDropable : public platform::Component, public platform::IDropHandler {
public:
    platform::Handle<platform::Image> image;
    platform::Handle<platform::RectTransform> rect;
    int id = -1;
    eDropableType dropableType = eDropableType::None;
    eFlaskCellType flaskCellType = eFlaskCellType::None;
    platform::Handle<Edit_UIFlaskCell> cell;

    void Awake() override;
    void OnDrop(platform::PointerEventData& e) override;
    // The piece lying in this target, if any.
    UIFlaskDraggable* Held() const;
    // Whether it would take the piece (a refusal shows nothing).
    bool Accepts(const UIFlaskDraggable& piece) const;
};

// A flask piece the player drags from the list into a slot place, between places or back.
class UIFlaskDraggable : public platform::Component,
                         public platform::IBeginDragHandler,
                         public platform::IDragHandler,
                         public platform::IEndDragHandler {
public:
    // The template's own size, and the sizes it takes where it comes to rest.
    static constexpr float kTemplateSize = 120.0f;
    static constexpr float kLiftedSize = 300.0f;
    static constexpr float kSlotSize = 130.0f;
    static constexpr float kListSize = 120.0f;
    static constexpr float kLiftSeconds = 0.3f;

    platform::Handle<platform::Canvas> canvas;
    platform::Handle<UIFlaskDropable> previousParent;
    platform::Handle<platform::RectTransform> rect;
    platform::Handle<platform::CanvasGroup> canvasGroup;
    int id = -1;
    platform::Handle<platform::Image> image;
    eFlaskCellType FlaskCellType = eFlaskCellType::None;
    platform::Tween tweener;

    void Awake() override;
    void Init(int id, eFlaskCellType flaskCellType);
    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;

    // Made from the template "UIFlaskDraggable" inside a drop target.
    static UIFlaskDraggable& Create(platform::Object& parent);

private:
    // Back into the slot place it rests in (working copy, MOUNT_FLASK, the place's picture).
    void MountInto(UIFlaskDropable& place);
    bool lifted = false;
};

// One flask cell: a cell of the list or one of the eight slot places (perk or flaw of slots 0
// to 3).
class Edit_UIFlaskCell : public platform::Component {
public:
    platform::Handle<platform::Image> imgFlask;
    platform::Handle<platform::Label> txtDesc;
    eFlaskCellType flaskCellType = eFlaskCellType::None;
    std::string atlas = "flask";
    std::string uiAtlas = "ui";
    int id = -1;
    platform::ObjectHandle lockGo;
    platform::Handle<UIFlaskDraggable> draggable;
    platform::Handle<UIFlaskDropable> dropable;
    platform::Handle<platform::Button> btn;
    int slotIndex = 0;
    std::function<void(int slotIndex, int flaskId)> equipFlaskEvent, unequipFlaskEvent;
    bool isLock = false;
    std::shared_ptr<const FlaskData> flaskData;

    void Start() override;
    // Shows the flask (-1: none) in the cell, its piece and its drop target.
    void Init(int id);
    void Lock();
    void UnLock();
    void MountFlask(int id);
    void UnMountFlask();
    void SetColor(const std::string& hexColor);

private:
    void ShowDesc();
    void OnTap();
};

// The flask tab of the edit screen: the four slots of the class being edited, each with a
// perk and a flaw place, filled by dragging flask pieces from the list of every flask. Each
// accepted change is written into the working class's slots at once.
class UIFlaskTabController : public platform::Component {
public:
    static constexpr const char* kTemplateName = "UIFlaskTab";

    std::vector<platform::Handle<Edit_UIFlaskCell>> flaskCells;
    std::array<platform::Handle<Edit_UIFlaskCell>, 4> perkCells, flawCells;
    platform::Handle<platform::Label> txtDefault;
    platform::ObjectHandle selectFlaskGo;
    platform::Handle<platform::Image> selectedFlaskIcon;
    platform::Handle<platform::Label> selecteFlaskName, selecteFlaskDetail;
    platform::Handle<platform::Canvas> canvas;

    void Init(const platform::Handle<platform::Canvas>& onCanvas);
    // The template's tree under the screen's canvas; answers its root.
    static platform::Object& Build(platform::Object& parent);
    void Show() {}
    void Hide();
    void ActivePerkCell(int nextSlotIdx);
    void ActiveFlawCell(int nextSlotIdx);

    void OnDisable() override;
    void OnDestroy() override;
    void SelectFlaskEventHandler(short type, const UISelectFlaskEventParam& param);
    void MountFlaskEventHandler(short type, const UIMountFlaskEventParam& param);

private:
    void BuildList(bool adventurer);
    void BuildPlaces(std::array<platform::Handle<Edit_UIFlaskCell>, 4>& places, bool perk, bool adventurer);
    void MakePiece(int flaskId, Edit_UIFlaskCell& cell);
    void Unsubscribe();
    bool subscribed = false;
};

// The template "UIFlaskTab": the tab's tree with its controller, under `parent`.
UIFlaskTabController& BuildFlaskTab(platform::Object& parent);

} // namespace morvane
