/*
 * Builds and updates two kinds of cell: one for a hero class with its level, and one for a flask's
 * perk and flaw. Each Create lays out the child objects through kit, stores handles to them in the
 * cell and leaves the cell locked, so its owner must unlock it before the contents show. Later
 * calls work through those handles and change visibility, text or sprites without rebuilding
 * anything. Pictures come from rows of DataManager's tables, looked up by number, and taps on a
 * class cell go out through a callback set by the owner.
 */
#include "ui/screens/HomeCells.h"

#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

void Home_UIJobCell::Start() {
    SetText(debugText, std::to_string(int(classType)));
}

void Home_UIJobCell::Init(eClassType type, int newLevel) {
    classType = type;
    UpdateLevel(newLevel);
}

void Home_UIJobCell::UpdateLevel(int newLevel) {
    level = newLevel;
    SetText(txtLevel, std::to_string(level));
}

// Locking changes only what is drawn: the class and level are kept, and the button is left alone.
// OnClick does not look at the lock, so a tap on a locked cell still reaches onClickJobCell.
void Home_UIJobCell::Lock() {
    SetShown(thumb, false);
    SetShown(txtLevel, false);
    SetActive(lockGo, true);
}

void Home_UIJobCell::UnLock() {
    SetShown(thumb, true);
    SetShown(txtLevel, true);
    SetActive(lockGo, false);
}

void Home_UIJobCell::Focus() {
    SetActive(focusGo, true);
}

void Home_UIJobCell::UnFocus() {
    SetActive(focusGo, false);
}

void Home_UIJobCell::OnClick() {
    if (isDebugEditor && classType == eClassType::Adventurer)
        return;
    // Calling an empty std::function throws, so a cell whose owner set no handler ignores the tap.
    if (onClickJobCell)
        onClickJobCell(classType);
}

Home_UIJobCell& Home_UIJobCell::Create(platform::Object& parent, eClassType type, platform::Vector2 at,
                                       float side) {
    platform::Object& o = kit::Box("UIJobCell" + std::to_string(int(type)), parent, at, {side, side});
    o.addComponent<platform::Image>().setSprite("ui", "icon_frame_bg");
    platform::Button& button = o.addComponent<platform::Button>();
    auto& cell = o.addComponent<Home_UIJobCell>();
    cell.classType = type;
    cell.btn = button.handle<platform::Button>();
    // The parts scale with the side: at 100 the picture is 78 pixels square and raised by 6, which
    // leaves room for the level in the lower right corner.
    cell.thumb = kit::Picture("Thumb", o, {0, 6}, {side * 0.78f, side * 0.78f}).handle<platform::Image>();
    if (auto row = DataManager::Instance().TryGetClassData(int(type)))
        ShowIcon(cell.thumb, "class", row->sprite_name);
    platform::Label& lv = kit::Text("TxtLevel", o, {side * 0.24f, -side * 0.3f}, {side * 0.4f, side * 0.3f},
                                    side * 0.24f, platform::HorizontalAlign::Right);
    lv.setFontStyle(platform::FontStyle::Bold);
    cell.txtLevel = lv.handle<platform::Label>();
    cell.lockGo =
        kit::Picture("LockGo", o, {0, 0}, {side * 0.6f, side * 0.6f}, "lock_mark").object().handle();
    // The frame is 8 pixels larger than the cell, so it stands out 4 pixels beyond each edge.
    cell.focusGo =
        kit::Picture("FocusGo", o, {0, 0}, {side + 8, side + 8}, "frame_focus", "ui").object().handle();
    SetActive(cell.focusGo, false);
    cell.Lock();
    // The listener captures a handle and looks the cell up at each tap, instead of holding on to a
    // reference.
    button.onClick().add(
        [self = cell.handle<Home_UIJobCell>()] { self.with([](Home_UIJobCell& c) { c.OnClick(); }); });
    return cell;
}

void Home_UIFlaskCell::Init() {
    atlas = "flask";
    uiAtlas = "ui";
}

void Home_UIFlaskCell::Lock() {
    SetActive(lockPerk, true);
    SetActive(lockFlaw, true);
    SetShown(imgPerk, false);
    SetShown(imgFlaw, false);
}

// Unlocking leaves both halves empty, not filled: the pictures stay hidden until SetPerk or
// SetFlaw shows one.
void Home_UIFlaskCell::UnLock() {
    ClearPerk();
    ClearFlaw();
}

void Home_UIFlaskCell::ClearPerk() {
    SetShown(imgPerk, false);
    SetActive(lockPerk, false);
}

void Home_UIFlaskCell::ClearFlaw() {
    SetShown(imgFlaw, false);
    SetActive(lockFlaw, false);
}

// An id without a row changes nothing, so the half keeps what it showed before. The lock mark is
// not touched here either; UnLock or the matching Clear call has to remove it.
void Home_UIFlaskCell::Show(const platform::Handle<platform::Image>& image, int id) {
    auto row = DataManager::Instance().TryGetFlaskData(id);
    if (!row)
        return;
    SetSprite(image, atlas.empty() ? "flask" : atlas, row->sprite_name, true);
    SetShown(image, true);
}

void Home_UIFlaskCell::SetPerk(int id) {
    Show(imgPerk, id);
}

void Home_UIFlaskCell::SetFlaw(int id) {
    Show(imgFlaw, id);
}

Home_UIFlaskCell& Home_UIFlaskCell::Create(platform::Object& parent, std::string name, platform::Vector2 at,
                                           float scale) {
    // Laid out for the flasks' native 160-pixel pictures, then scaled to its place.
    platform::Object& o = kit::Box(std::move(name), parent, at, kSize);
    o.transform().setLocalScale({scale, scale, 1.0f});
    o.addComponent<platform::Image>().setSprite("ui", "icon_frame_bg");
    auto& cell = o.addComponent<Home_UIFlaskCell>();
    // A quarter of the height is 87.5, so each 160-pixel picture spans 7.5 to 167.5 from the
    // centre. That leaves a gap of 15 between the two and a margin of 7.5 at the outer edges.
    const float half = kSize.y / 4;
    cell.imgPerk = kit::Picture("ImgPerk", o, {0, half}, {160, 160}).handle<platform::Image>();
    cell.imgFlaw = kit::Picture("ImgFlaw", o, {0, -half}, {160, 160}).handle<platform::Image>();
    cell.lockPerk = kit::Picture("LockPerk", o, {0, half}, {110, 110}, "lock_mark").object().handle();
    cell.lockFlaw = kit::Picture("LockFlaw", o, {0, -half}, {110, 110}, "lock_mark").object().handle();
    cell.Init();
    cell.Lock();
    return cell;
}

} // namespace morvane
