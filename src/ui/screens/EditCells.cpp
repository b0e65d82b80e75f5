/*
 * Builds the tab, level and race cells and switches their marks. Each Create adds the objects
 * under the given parent, stores handles to the parts that change later and leaves the cell
 * unselected; level and race cells also start locked. Init then fills in the number or picture,
 * and the other methods show or hide parts through the stored handles.
 */
#include "ui/screens/EditCells.h"

#include "foundation/data/DataManager.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

void Edit_UITabButton::Select() {
    SetActive(focusGo, true);
}

void Edit_UITabButton::UnSelect() {
    SetActive(focusGo, false);
}

Edit_UITabButton& Edit_UITabButton::Create(platform::Object& parent, std::string name, platform::Vector2 at,
                                           platform::Vector2 size) {
    platform::Button& button = kit::Button(name, parent, at, size, "btn_screen", name + "Text", 38);
    auto& tab = button.object().addComponent<Edit_UITabButton>();
    tab.btn = button.handle<platform::Button>();
    // The caption is looked up through the finished button, so this depends on kit::Button having
    // made one.
    tab.caption = kit::CaptionOf(button)->handle<platform::Label>();
    // The frame is 10 larger than the tab both ways, so it shows around the edge: a 200 by 80 tab
    // gets a 210 by 90 frame.
    tab.focusGo =
        kit::Picture("FocusGo", button.object(), {0, 0}, {size.x + 10, size.y + 10}, "frame_focus", "ui")
            .object()
            .handle();
    tab.UnSelect();
    return tab;
}

void Edit_UILevelCell::Init(int level) {
    // Writes the number without showing it: on a locked cell the label stays hidden until UnLock.
    SetText(txtLevel, std::to_string(level));
}

void Edit_UILevelCell::Lock() {
    // The lock mark and the number take the same place, so one is hidden whenever the other is
    // shown.
    SetActive(lockGo, true);
    SetShown(txtLevel, false);
}

void Edit_UILevelCell::UnLock() {
    SetActive(lockGo, false);
    SetShown(txtLevel, true);
}

void Edit_UILevelCell::Select() {
    SetActive(focusGo, true);
}

void Edit_UILevelCell::UnSelect() {
    SetActive(focusGo, false);
}

Edit_UILevelCell& Edit_UILevelCell::Create(platform::Object& parent, std::string name, platform::Vector2 at,
                                           float side) {
    platform::Object& o = kit::Box(std::move(name), parent, at, {side, side});
    o.addComponent<platform::Image>().setSprite("ui", "icon_frame_bg");
    platform::Button& button = o.addComponent<platform::Button>();
    auto& cell = o.addComponent<Edit_UILevelCell>();
    cell.btn = button.handle<platform::Button>();
    // The parts scale with the cell: a side of 100 gives text of size 45, a lock mark of 60 and a
    // focus frame of 108.
    platform::Label& level = kit::Text("TxtLevel", o, {0, 0}, {side, side}, side * 0.45f);
    level.setFontStyle(platform::FontStyle::Bold);
    cell.txtLevel = level.handle<platform::Label>();
    cell.lockGo =
        kit::Picture("LockGo", o, {0, 0}, {side * 0.6f, side * 0.6f}, "lock_mark").object().handle();
    cell.focusGo =
        kit::Picture("FocusGo", o, {0, 0}, {side + 8, side + 8}, "frame_focus", "ui").object().handle();
    cell.UnSelect();
    cell.Lock();
    return cell;
}

void Edit_UIRaceCell::Init() {
    raceAtlas = "race";
    // Relies on raceType, which Create sets. Without a data row the icon keeps its present sprite.
    if (auto row = DataManager::Instance().TryGetRaceData(int(raceType)))
        SetSprite(raceIcon, raceAtlas, row->sprite_name);
    // Init also drops the selection frame, so a cell that is filled again has to be selected
    // again; its lock state is kept.
    SetActive(selectGo, false);
}

void Edit_UIRaceCell::Lock() {
    SetActive(lockGo, true);
    SetShown(raceIcon, false);
    // Kept beside the visuals so that the lock state can be read without asking the objects.
    isLock = true;
}

void Edit_UIRaceCell::UnLock() {
    SetActive(lockGo, false);
    SetShown(raceIcon, true);
    isLock = false;
}

void Edit_UIRaceCell::ActiveSelect() {
    // Lifts the grey tint given in Create. UnSelect hides only the frame, so the icon stays bright
    // after it.
    raceIcon.with([](platform::Image& image) { image.setColor(platform::Color::white()); });
}

void Edit_UIRaceCell::Select() {
    SetActive(selectGo, true);
}

void Edit_UIRaceCell::UnSelect() {
    SetActive(selectGo, false);
}

Edit_UIRaceCell& Edit_UIRaceCell::Create(platform::Object& parent, eRaceType type, platform::Vector2 at,
                                         float side) {
    platform::Object& o = kit::Box("UIRaceCell" + std::to_string(int(type)), parent, at, {side, side});
    o.addComponent<platform::Image>().setSprite("ui", "icon_frame_bg");
    platform::Button& button = o.addComponent<platform::Button>();
    auto& cell = o.addComponent<Edit_UIRaceCell>();
    cell.raceType = type;
    cell.btn = button.handle<platform::Button>();
    cell.raceIcon = kit::Picture("RaceIcon", o, {0, 0}, {side * 0.8f, side * 0.8f}).handle<platform::Image>();
    // Half brightness at full opacity, the look of an icon until ActiveSelect turns it white.
    cell.raceIcon.get()->setColor({0.5f, 0.5f, 0.5f, 1.0f});
    cell.lockGo =
        kit::Picture("LockGo", o, {0, 0}, {side * 0.6f, side * 0.6f}, "lock_mark").object().handle();
    cell.selectGo =
        kit::Picture("SelectGo", o, {0, 0}, {side + 8, side + 8}, "frame_selected", "ui").object().handle();
    // Sets isLock together with the visuals, so the flag and the picture agree from the start.
    cell.Lock();
    cell.UnSelect();
    return cell;
}

} // namespace morvane
