/*
 * Lets the player fill a class's flask slots by dragging pieces between list cells and slot
 * places. A lift from a place empties the slot record at once. OnDrop then only moves the piece
 * under the target, and OnEndDrag, which has to run after it, reads the new parent, writes the
 * record, sends MOUNT_FLASK and updates the cell. The tab's Init comes before all of this: it
 * subscribes the handlers, fills and locks the cells and makes the pieces. The slot data itself
 * lives in the working class, reached through edit_working.
 */
#include "ui/edit/UIFlaskTabController.h"

#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/GameInfo.h"
#include "platform/Object.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/edit/EditWorkingClass.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

namespace {

std::string FlaskDesc(int id) {
    return Localized("flask_desc_" + std::to_string(id));
}

// The row of a flask id; an id the table lacks is reported and shows nothing.
std::shared_ptr<const FlaskData> FlaskRow(int id) {
    // -1 stands for no flask, so it returns null without the error an unknown id gets.
    if (id == -1)
        return nullptr;
    auto row = DataManager::Instance().TryGetFlaskData(id);
    if (!row)
        Debug::LogError("Flask " + std::to_string(id) + " is not in the flask table");
    return row;
}

// Shows a flask's picture, or hides the image when there is none to show.
void ShowFlask(const platform::Handle<platform::Image>& image, const std::shared_ptr<const FlaskData>& row,
               std::string_view atlas) {
    platform::Image* img = image.get();
    if (!img)
        return;
    if (row)
        img->setSprite(atlas, row->sprite_name);
    else
        img->setSprite(std::nullopt);
    img->object().setActive(img->sprite().has_value());
}

// Writes straight into the working class's record; -1 empties the place. A slot index without a
// record changes nothing, and any kind other than Perk goes into the flaw field.
void WriteSlot(int slotIndex, eFlaskCellType kind, int flaskId) {
    if (FlaskInfo* slot = edit_working::Slot(slotIndex)) {
        if (kind == eFlaskCellType::Perk)
            slot->perkId = flaskId;
        else
            slot->flawId = flaskId;
    }
}

// An unlocked place's drop target fully drawn and taking pointer hits.
void ActivatePlace(const std::array<platform::Handle<Edit_UIFlaskCell>, 4>& places, int slotIndex) {
    if (slotIndex < 0 || slotIndex >= 4)
        return;
    // Slot 0 passes through without effect, since BuildFlaskTab gives its places no drop target.
    if (Edit_UIFlaskCell* place = places[size_t(slotIndex)].get(); place && !place->isLock)
        if (UIFlaskDropable* target = place->dropable.get())
            if (platform::Image* img = target->image.get()) {
                img->setAlpha(1.0f);
                img->setRaycastTarget(true);
            }
}

void SendSlotEvent(eUIEventType type, int slotIndex, eFlaskCellType kind, int id) {
    UIMountFlaskEventParam param(EventId(type), slotIndex, kind, id);
    // The event type is a template argument of Send, so the runtime value is turned into two fixed
    // calls; anything but MOUNT_FLASK goes out as UNMOUNT_FLASK.
    if (type == eUIEventType::MOUNT_FLASK)
        Events::Send<eUIEventType::MOUNT_FLASK>(param);
    else
        Events::Send<eUIEventType::UNMOUNT_FLASK>(param);
}

} // namespace

// ---- drop target

void UIFlaskDropable::Awake() {
    rect = object().component<platform::RectTransform>();
    image = object().component<platform::Image>();
    cell = object().componentInParent<Edit_UIFlaskCell>();
}

UIFlaskDraggable* UIFlaskDropable::Held() const {
    return edit_piece::Held<UIFlaskDraggable>(object());
}

bool UIFlaskDropable::Accepts(const UIFlaskDraggable& piece) const {
    if (dropableType == eDropableType::Bottom && piece.id != id)
        return false; // a flask goes back only to its own list cell
    if (Held())
        return false; // a filled place is not swapped
    if (dropableType == eDropableType::Upper && piece.FlaskCellType != flaskCellType)
        return false; // perks only to perk places, flaws only to flaw places
    const Edit_UIFlaskCell* c = cell.get();
    return !(c && c->isLock);
}

void UIFlaskDropable::OnDrop(platform::PointerEventData& e) {
    UIFlaskDraggable* piece = e.pointerDrag ? e.pointerDrag->getComponent<UIFlaskDraggable>() : nullptr;
    // A refused piece is left as it is; OnEndDrag then finds it still carried and takes it home.
    if (!piece || !edit_piece::Carried(piece->object(), piece->canvas.get()) || !Accepts(*piece))
        return;
    edit_piece::PutUnder(piece->object(), object());
}

// ---- piece

void UIFlaskDraggable::Awake() {
    rect = object().component<platform::RectTransform>();
    canvasGroup = object().component<platform::CanvasGroup>();
    image = object().component<platform::Image>();
}

void UIFlaskDraggable::Init(int flaskId, eFlaskCellType kind) {
    id = flaskId;
    FlaskCellType = kind;
}

// The image and the rect are added before the piece because Awake looks them up on the same
// object, and MakePiece uses piece.image directly after this call.
UIFlaskDraggable& UIFlaskDraggable::Create(platform::Object& parent) {
    platform::Object& o = platform::Object::Create("UIFlaskDraggable", &parent);
    o.addComponent<platform::RectTransform>().setSizeDelta({kTemplateSize, kTemplateSize});
    o.addComponent<platform::Image>();
    o.addComponent<platform::CanvasGroup>();
    return o.addComponent<UIFlaskDraggable>();
}

void UIFlaskDraggable::OnBeginDrag(platform::PointerEventData&) {
    // A piece can be lifted only out of a drop target. With any other parent lifted stays false,
    // and OnDrag and OnEndDrag ignore the gesture.
    platform::Object* parent = object().parent();
    UIFlaskDropable* from = parent ? parent->getComponent<UIFlaskDropable>() : nullptr;
    if (!from)
        return;
    lifted = true;
    previousParent = from->handle<UIFlaskDropable>();
    const bool fromSlot = from->dropableType == eDropableType::Upper;
    if (platform::RectTransform* r = rect.get())
        tweener = platform::tween::sizeDelta(*r, {kLiftedSize, kLiftedSize}, kLiftSeconds)
                      .ease(fromSlot ? platform::Ease::InOutQuad : platform::Ease::OutQuad);
    if (fromSlot) {
        const int slotIndex = from->cell ? from->cell.get()->slotIndex : 0;
        // The slot is emptied at the lift and not at the drop. A flask moved from slot 1 to slot 3
        // leaves -1 in slot 1 here and is written to slot 3 by MountInto; one taken back to the
        // list needs no further write.
        WriteSlot(slotIndex, FlaskCellType, -1);
        SendSlotEvent(eUIEventType::UNMOUNT_FLASK, slotIndex, from->flaskCellType, -1);
        // The cell clears its picture and text. Its unequip callback writes the same -1 to the
        // slot once more, which changes nothing.
        if (Edit_UIFlaskCell* place = from->cell.get())
            place->UnMountFlask();
    }
    edit_piece::Lift(object(), canvas.get());
}

void UIFlaskDraggable::OnDrag(platform::PointerEventData& e) {
    if (lifted)
        edit_piece::Follow(object(), e);
}

// Used for a new place and for a return to the old one, because the lift has emptied the slot in
// both cases. The record is written before the event goes out, so a listener that reads the
// working class finds the new flask. MountFlask then runs the equip callback, which repeats the
// write with the same values.
void UIFlaskDraggable::MountInto(UIFlaskDropable& place) {
    Edit_UIFlaskCell* cell = place.cell.get();
    const int slotIndex = cell ? cell->slotIndex : 0;
    Debug::Log("UIFlaskDraggable: flask " + std::to_string(id) + " rests in slot " +
               std::to_string(slotIndex) +
               (FlaskCellType == eFlaskCellType::Perk ? "'s perk place" : "'s flaw place"));
    WriteSlot(slotIndex, FlaskCellType, id);
    SendSlotEvent(eUIEventType::MOUNT_FLASK, slotIndex, FlaskCellType, id);
    if (cell)
        cell->MountFlask(id);
}

// Settles the piece after one of three endings: released over no target, over a target that
// refused it, or over one that took it. OnDrop must have run first, since a piece still carried is
// read here as refused.
void UIFlaskDraggable::OnEndDrag(platform::PointerEventData& e) {
    if (!lifted)
        return;
    lifted = false;
    UIFlaskDropable* hit = nullptr;
    // The first hit with a drop target wins. The assignment in the condition sets hit back to null
    // for an object without one, so it stays null when nothing matches.
    for (const platform::RaycastHit& h : platform::EventSystem::RaycastAll(e.position))
        if (h.object && (hit = h.object->getComponent<UIFlaskDropable>()))
            break;
    UIFlaskDropable* origin = previousParent.get();
    if (!hit) {
        // Released over no target: back where it was lifted from, a slot's flask into its slot.
        if (origin)
            edit_piece::PutUnder(object(), origin->object());
        if (platform::Image* img = image.get())
            img->setNativeSize();
        edit_piece::TakeHits(object(), true);
        // A place lost its flask at the lift and has to be mounted again; a list cell has no slot
        // record to restore.
        if (origin && origin->dropableType == eDropableType::Upper)
            MountInto(*origin);
        tweener.kill();
        return;
    }
    // Stops the growth toward 300 before the final size is set. After a drop within 0.3 seconds
    // the tween would otherwise go on changing the size.
    tweener.kill();
    UIFlaskDropable* rest = nullptr;
    if (edit_piece::Carried(object(), canvas.get())) {
        if (origin)
            edit_piece::PutUnder(object(), origin->object());
        rest = origin;
    } else if (platform::Object* parent = object().parent()) {
        rest = parent->getComponent<UIFlaskDropable>();
    }
    // A place means size 130 and a mount. A list cell means size 120 and no write, as a lift from
    // a slot has already emptied it.
    if (rest && rest->dropableType == eDropableType::Upper) {
        edit_piece::SetSize(object(), {kSlotSize, kSlotSize});
        MountInto(*rest);
    } else {
        edit_piece::SetSize(object(), {kListSize, kListSize});
    }
    edit_piece::TakeHits(object(), true);
}

// ---- cell

void Edit_UIFlaskCell::Start() {
    if (platform::Button* b = btn.get())
        b->onClick().add(
            [self = handle<Edit_UIFlaskCell>()] { self.with([](Edit_UIFlaskCell& c) { c.OnTap(); }); });
}

void Edit_UIFlaskCell::OnTap() {
    kit::PlayClick();
    // A locked cell still clicks but selects nothing. The -1 of an empty cell passes this test and
    // is dropped in SelectFlaskEventHandler.
    if (!isLock && id != 0)
        Events::Send<eUIEventType::SELECT_FLASK>(
            UISelectFlaskEventParam(EventId(eUIEventType::SELECT_FLASK), id));
}

void Edit_UIFlaskCell::ShowDesc() {
    SetText(txtDesc, id == -1 ? std::string() : FlaskDesc(id));
}

// An id missing from the table becomes -1, so the cell, its piece and its target agree on being
// empty. The target's id matters for a list cell: Accepts compares it with the piece's id when a
// flask is brought back.
void Edit_UIFlaskCell::Init(int flaskId) {
    id = flaskId;
    flaskData = FlaskRow(flaskId);
    if (!flaskData)
        id = -1;
    ShowDesc();
    ShowFlask(imgFlask, flaskData, atlas);
    if (UIFlaskDraggable* piece = draggable.get()) {
        piece->id = id;
        ShowFlask(piece->image, flaskData, atlas);
    }
    if (UIFlaskDropable* target = dropable.get())
        target->id = id;
}

void Edit_UIFlaskCell::Lock() {
    isLock = true;
    SetShown(imgFlask, false);
    SetShown(txtDesc, false);
    SetActive(lockGo, true);
}

void Edit_UIFlaskCell::UnLock() {
    isLock = false;
    SetActive(lockGo, false);
    if (platform::Image* img = imgFlask.get())
        img->object().setActive(img->sprite().has_value());
    SetShown(txtDesc, true);
    ShowDesc();
}

// Updates the place itself, not a piece or the drop target. The callback comes last, when the
// cell's own fields already hold the new flask.
void Edit_UIFlaskCell::MountFlask(int flaskId) {
    id = flaskId;
    flaskData = FlaskRow(flaskId);
    ShowFlask(imgFlask, flaskData, atlas);
    ShowDesc();
    if (equipFlaskEvent)
        equipFlaskEvent(slotIndex, flaskId);
}

// The id is cleared before ShowDesc, which reads it and writes an empty text for -1.
void Edit_UIFlaskCell::UnMountFlask() {
    id = -1;
    flaskData = nullptr;
    ShowFlask(imgFlask, nullptr, atlas);
    ShowDesc();
    if (unequipFlaskEvent)
        unequipFlaskEvent(slotIndex, -1);
}

void Edit_UIFlaskCell::SetColor(const std::string& hexColor) {
    platform::Color c;
    if (platform::Image* img = imgFlask.get(); img && platform::tryParseColor(hexColor, c))
        img->setColor(c);
}

// ---- tab

void UIFlaskTabController::Init(const platform::Handle<platform::Canvas>& onCanvas) {
    canvas = onCanvas;
    Debug::Log("UIFlaskTabController.Init");
    for (size_t slot = 0; slot < 4; ++slot) {
        if (Edit_UIFlaskCell* perk = perkCells[slot].get()) {
            perk->equipFlaskEvent = [](int s, int id) { WriteSlot(s, eFlaskCellType::Perk, id); };
            perk->unequipFlaskEvent = [](int s, int) { WriteSlot(s, eFlaskCellType::Perk, -1); };
        }
        if (Edit_UIFlaskCell* flaw = flawCells[slot].get()) {
            flaw->equipFlaskEvent = [](int s, int id) { WriteSlot(s, eFlaskCellType::Flaw, id); };
            flaw->unequipFlaskEvent = [](int s, int) { WriteSlot(s, eFlaskCellType::Flaw, -1); };
        }
    }
    // Subscribed ahead of the class check and recorded in the flag, so that after the early return
    // below Unsubscribe still has its pair to undo.
    Events::Subscribe<eUIEventType::SELECT_FLASK>(bind<&UIFlaskTabController::SelectFlaskEventHandler>(this));
    Events::Subscribe<eUIEventType::MOUNT_FLASK>(bind<&UIFlaskTabController::MountFlaskEventHandler>(this));
    subscribed = true;

    const UnlockedClassInfo* working = edit_working::Class();
    if (!working) {
        Debug::LogError("The flask tab opened without a class to edit");
        return;
    }
    // An adventurer gets a view only: list cells may unlock but receive no pieces, and the perk
    // and flaw places stay locked.
    const bool adventurer = working->classType == eClassType::Adventurer;
    BuildList(adventurer);
    BuildPlaces(perkCells, true, adventurer);
    BuildPlaces(flawCells, false, adventurer);

    SetShown(txtDefault, true);
    SetActive(selectFlaskGo, false);
    SetText(txtDefault, adventurer ? Localized("edit_flask_select_desc_init")
                                   : platform::format(
                                         Localized("edit_change_flask_guide"),
                                         Localized("class_type_" + std::to_string(int(working->classType)))));
}

// Shared by the list and the places. It gives up when the cell has no drop target or already holds
// a piece. That covers a flask granted by two unlocked classes, where the second pass finds the
// piece of the first.
void UIFlaskTabController::MakePiece(int flaskId, Edit_UIFlaskCell& cell) {
    UIFlaskDropable* target = cell.dropable.get();
    if (!target || target->Held())
        return;
    UIFlaskDraggable& piece = UIFlaskDraggable::Create(target->object());
    piece.Init(flaskId, cell.flaskCellType);
    ShowFlask(piece.image, FlaskRow(flaskId), cell.atlas);
    piece.canvas = canvas;
    cell.draggable = piece.handle<UIFlaskDraggable>();
    cell.id = flaskId;
}

// Fills the cells in table order, the order in which BuildFlaskTab made them, so cell i gets row i
// and the matching kind. Each filled cell starts locked; the loop over the unlocked classes then
// opens the cells of their perks and flaws. Without game info they stay locked.
void UIFlaskTabController::BuildList(bool adventurer) {
    size_t i = 0;
    for (const FlaskData& row : DataManager::Instance().flaskDatas) {
        if (i >= flaskCells.size())
            break;
        if (Edit_UIFlaskCell* cell = flaskCells[i].get()) {
            cell->Init(row.id);
            cell->Lock();
        }
        ++i;
    }
    auto cellOf = [this](int flaskId) -> Edit_UIFlaskCell* {
        for (const auto& h : flaskCells)
            if (Edit_UIFlaskCell* c = h.get(); c && c->id == flaskId)
                return c;
        return nullptr;
    };
    const auto& info = GameManager::Instance().GetGameInfo();
    if (!info)
        return;
    for (const auto& unlocked : info->unlockedClassInfos) {
        const auto row =
            unlocked ? DataManager::Instance().TryGetClassData(int(unlocked->classType)) : nullptr;
        if (!row)
            continue;
        for (const auto& [flaskId, perk] :
             std::array{std::pair{row->perks_id, true}, std::pair{row->flaws_id, false}}) {
            Edit_UIFlaskCell* cell = cellOf(flaskId);
            if (!cell)
                continue;
            // A flask already in one of the class's slots leaves its list cell open but without a
            // piece, so the list gives out no second one. The perk flag limits the search to the
            // matching field.
            cell->UnLock();
            if (!adventurer && !edit_working::SlotHolds(flaskId, perk))
                MakePiece(flaskId, *cell);
        }
    }
}

// Place 0 shows its flask as a plain picture through Init, because it has no drop target to hold a
// piece. Places 1 to 3 are locked first, opened where the slot record is not locked, and then
// given a draggable piece for the flask they hold.
void UIFlaskTabController::BuildPlaces(std::array<platform::Handle<Edit_UIFlaskCell>, 4>& places, bool perk,
                                       bool adventurer) {
    if (adventurer) {
        for (const auto& h : places)
            if (Edit_UIFlaskCell* place = h.get())
                place->Lock();
        return;
    }
    auto flaskOf = [perk](const FlaskInfo& slot) { return perk ? slot.perkId : slot.flawId; };
    if (Edit_UIFlaskCell* first = places[0].get()) {
        first->UnLock();
        const FlaskInfo* slot0 = edit_working::Slot(0);
        first->Init(slot0 ? flaskOf(*slot0) : -1);
    }
    for (size_t i = 1; i < places.size(); ++i)
        if (Edit_UIFlaskCell* place = places[i].get())
            place->Lock();
    for (const FlaskInfo* slot : edit_working::Slots())
        if (!slot->isLock && slot->slotIdx >= 0 && slot->slotIdx < 4)
            if (Edit_UIFlaskCell* place = places[size_t(slot->slotIdx)].get())
                place->UnLock();
    for (const FlaskInfo* slot : edit_working::Slots()) {
        const int flaskId = flaskOf(*slot);
        // With 7 in slot 1 and -1 in slot 2, place 1 gets a piece of flask 7 and place 2 gets
        // none. Slot 0 is left out since it was shown above, and an index past 3 has no place.
        if (slot->slotIdx <= 0 || slot->slotIdx >= 4 || flaskId == -1)
            continue;
        if (Edit_UIFlaskCell* place = places[size_t(slot->slotIdx)].get()) {
            MakePiece(flaskId, *place);
            SetText(place->txtDesc, FlaskDesc(flaskId));
        }
    }
}

void UIFlaskTabController::Hide() {
    object().setActive(false);
}

void UIFlaskTabController::ActivePerkCell(int nextSlotIdx) {
    ActivatePlace(perkCells, nextSlotIdx);
}

void UIFlaskTabController::ActiveFlawCell(int nextSlotIdx) {
    ActivatePlace(flawCells, nextSlotIdx);
}

// Called from both OnDisable and OnDestroy; the flag turns the second call into nothing. The two
// handlers have to match the pair that Init subscribed.
void UIFlaskTabController::Unsubscribe() {
    if (!subscribed)
        return;
    subscribed = false;
    Events::Unsubscribe<eUIEventType::SELECT_FLASK>(
        bind<&UIFlaskTabController::SelectFlaskEventHandler>(this));
    Events::Unsubscribe<eUIEventType::MOUNT_FLASK>(bind<&UIFlaskTabController::MountFlaskEventHandler>(this));
}

void UIFlaskTabController::OnDisable() {
    Unsubscribe();
}

void UIFlaskTabController::OnDestroy() {
    Unsubscribe();
}

void UIFlaskTabController::SelectFlaskEventHandler(short, const UISelectFlaskEventParam& param) {
    // Tapping an empty cell sends -1 here, and the guide or the last selection then stays on show.
    if (param.Id == -1 || param.Id == 0)
        return;
    const auto row = FlaskRow(param.Id);
    SetShown(txtDefault, false);
    SetActive(selectFlaskGo, true);
    SetText(selecteFlaskName, Localized("flask_name_" + std::to_string(param.Id)));
    ShowFlask(selectedFlaskIcon, row, "flask");
    SetText(selecteFlaskDetail, FlaskDesc(param.Id));
}

void UIFlaskTabController::MountFlaskEventHandler(short, const UIMountFlaskEventParam& param) {
    if (param.SlotIndex < 0 || param.SlotIndex >= 4)
        return;
    auto& places = param.FlaskCellType == eFlaskCellType::Perk ? perkCells : flawCells;
    if (Edit_UIFlaskCell* place = places[size_t(param.SlotIndex)].get())
        SetText(place->txtDesc, FlaskDesc(param.Id));
}

// ---- template

namespace {

constexpr platform::Vector2 kPlaceSize{240, 200};
constexpr platform::Vector2 kListCellSize{190, 120};

// One flask cell: its frame (the tap area), the flask picture, the drop target the pieces rest
// in, the description for a place, and the lock mark drawn over everything.
Edit_UIFlaskCell& MakeCell(const std::string& name, platform::Object& parent, platform::Vector2 at,
                           bool place, eFlaskCellType kind, bool withTarget) {
    const platform::Vector2 size = place ? kPlaceSize : kListCellSize;
    platform::Object& o = kit::Box(name, parent, at, size);
    o.addComponent<platform::Image>().setSprite(kit::kAtlas, "row_panel");
    auto& button = o.addComponent<platform::Button>();
    auto& cell = o.addComponent<Edit_UIFlaskCell>();
    cell.flaskCellType = kind;
    cell.btn = button.handle<platform::Button>();
    const platform::Vector2 pictureAt = place ? platform::Vector2{0, 35} : platform::Vector2{0, 0};
    const float pictureSide = place ? UIFlaskDraggable::kSlotSize : 110.0f;
    platform::Image& picture = kit::Picture("ImgFlask", o, pictureAt, {pictureSide, pictureSide});
    // In the list the picture marks the flask's home under its piece.
    if (!place)
        picture.setAlpha(0.35f);
    cell.imgFlask = picture.handle<platform::Image>();
    if (withTarget) {
        const float side = place ? UIFlaskDraggable::kSlotSize : UIFlaskDraggable::kListSize;
        platform::Object& target = kit::Box("Dropable", o, pictureAt, {side, side});
        // The image is fully transparent; it is there so that the raycast in OnEndDrag has
        // something to hit.
        target.addComponent<platform::Image>().setColor(platform::Color::clear());
        auto& drop = target.addComponent<UIFlaskDropable>();
        drop.dropableType = place ? eDropableType::Upper : eDropableType::Bottom;
        drop.flaskCellType = kind;
        drop.cell = cell.handle<Edit_UIFlaskCell>();
        cell.dropable = drop.handle<UIFlaskDropable>();
    }
    if (place) {
        platform::Label& desc = kit::Text("TxtDesc", o, {0, -65}, {230, 66}, 20);
        desc.setWordWrap(true);
        cell.txtDesc = desc.handle<platform::Label>();
    }
    cell.lockGo = edit_piece::MakeLockMark(o, size, 64);
    return cell;
}

} // namespace

UIFlaskTabController& BuildFlaskTab(platform::Object& parent) {
    platform::Object& root = kit::Box(UIFlaskTabController::kTemplateName, parent, {0, -150}, {1040, 1180});
    kit::Picture("Panel", root, {0, 0}, {1040, 1180}, "popup_panel");
    auto& tab = root.addComponent<UIFlaskTabController>();
    for (int slot = 0; slot < 4; ++slot) {
        const float x = -390.0f + 260.0f * float(slot);
        // Slot 0 holds the class's own flasks: its places take no drops.
        tab.perkCells[size_t(slot)] =
            MakeCell("Perk" + std::to_string(slot), root, {x, 470}, true, eFlaskCellType::Perk, slot > 0)
                .handle<Edit_UIFlaskCell>();
        tab.flawCells[size_t(slot)] =
            MakeCell("Flaw" + std::to_string(slot), root, {x, 255}, true, eFlaskCellType::Flaw, slot > 0)
                .handle<Edit_UIFlaskCell>();
        // The callbacks and WriteSlot find the record by this index. Left at its default of 0,
        // each place would write to slot 0.
        tab.perkCells[size_t(slot)].get()->slotIndex = slot;
        tab.flawCells[size_t(slot)].get()->slotIndex = slot;
    }
    const edit_piece::GuideAndDetails texts = edit_piece::MakeGuideAndDetails(
        root, 60, "SelectFlaskGo", "SelectedFlaskIcon", "SelecteFlaskName", "SelecteFlaskDetail");
    tab.txtDefault = texts.guide;
    tab.selectFlaskGo = texts.panel;
    tab.selectedFlaskIcon = texts.icon;
    tab.selecteFlaskName = texts.name;
    tab.selecteFlaskDetail = texts.detail;
    // The list: one cell per flask row, the perks in the first two rows and the flaws below.
    const size_t rows = DataManager::Instance().flaskDatas.size();
    for (size_t i = 0; i < rows; ++i) {
        // The kind chosen here passes from the cell to its piece in MakePiece, and Accepts
        // compares it with the place's kind. It therefore decides which row of places takes the
        // flask.
        const int id = DataManager::Instance().flaskDatas.At(i)->id;
        // Perks are numbered below the first flaw.
        const eFlaskCellType kind = id < int(eFlask::Sneaky) ? eFlaskCellType::Perk : eFlaskCellType::Flaw;
        // Five cells to a row, with whole-number division for the row: i = 7 is column 2 of row 1,
        // so x = 0 and y = -225.
        const platform::Vector2 at{-400.0f + 200.0f * float(i % 5), -95.0f - 130.0f * float(i / 5)};
        tab.flaskCells.push_back(
            MakeCell("Flask" + std::to_string(i), root, at, false, kind, true).handle<Edit_UIFlaskCell>());
    }
    return tab;
}

platform::Object& UIFlaskTabController::Build(platform::Object& parent) {
    return BuildFlaskTab(parent).object();
}

} // namespace morvane
